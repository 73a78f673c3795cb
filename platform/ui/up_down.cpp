// The up-down arrows and their buddy edit.
#include "platform/ui/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Keeps an integer within a range and steps it by one from two stacked arrow buttons. Each click
// goes through Step, which reads the current number with GetPos, adds the delta and writes the
// clamped result with SetPos. A number in the buddy's text takes precedence over m_pos, which is
// the fallback.
UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto addArrow = [&](Qt::ArrowType arrow, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        layout->addWidget(button);
    };
    addArrow(Qt::UpArrow, 1);
    addArrow(Qt::DownArrow, -1);
}

void UpDownControl::SetRange(int minValue, int maxValue)
{
    // Limits given in reverse are swapped, as std::clamp needs the lower one first: 100, 0 gives
    // 0..100.
    m_min = std::min(minValue, maxValue);
    m_max = std::max(minValue, maxValue);
    m_pos = std::clamp(m_pos, m_min, m_max);
}

void UpDownControl::SetPos(int pos)
{
    m_pos = std::clamp(pos, m_min, m_max);
    if (m_buddy) m_buddy->setText(QString::number(m_pos));
}

int UpDownControl::GetPos() const
{
    if (!m_buddy) return m_pos;
    bool number = false;
    const int value = m_buddy->text().trimmed().toInt(&number);
    // In 0..100 a typed 250 counts as 100; empty or non-numeric text leaves the last position
    // standing.
    if (number) m_pos = std::clamp(value, m_min, m_max);
    return m_pos;
}

void UpDownControl::Step(int delta)
{
    if (isEnabled()) SetPos(GetPos() + delta);
}
