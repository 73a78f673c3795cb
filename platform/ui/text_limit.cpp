// CDlgItem::LimitText: an edit that holds at most so many bytes of the document's code page.
#include "platform/ui/dialog.h"

#include "platform/ui/text_codec.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace {

int byteLength(const QString& text) { return platform::ui::FromQString(text).GetLength(); }

// Keeps an edit's text to its limit: characters before the cursor, which typing or pasting
// just put there, are taken out until the text fits; a text set from the program, with the
// cursor at its end, loses its end. The validator the edit had before judges first.
class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int maxBytes, const QValidator* before, QObject* parent)
        : QValidator(parent), m_maxBytes(maxBytes), m_before(before)
    {
    }

    State validate(QString& input, int& pos) const override
    {
        if (m_before && m_before->validate(input, pos) == Invalid) return Invalid;
        pos = std::clamp(pos, 0, static_cast<int>(input.size()));
        while (byteLength(input) > m_maxBytes && !input.isEmpty()) {
            int at = pos > 0 ? pos - 1 : static_cast<int>(input.size()) - 1;
            int count = 1;
            if (at > 0 && input[at].isLowSurrogate() && input[at - 1].isHighSurrogate()) {
                --at;
                count = 2;
            }
            input.remove(at, count);
            if (at < pos) pos = std::max(0, pos - count);
        }
        return Acceptable;
    }

    const QValidator* Before() const { return m_before; }

private:
    int m_maxBytes;
    QPointer<const QValidator> m_before;
};

}  // namespace

void CDlgItem::LimitText(int maxBytes)
{
    auto* edit = qobject_cast<QLineEdit*>(m_widget);
    if (!edit) return;
    const QValidator* before = edit->validator();
    // A limit set again replaces the limit, not what judged before it.
    auto* earlier = dynamic_cast<const ByteLimitValidator*>(before);
    if (earlier) before = earlier->Before();
    auto* limit = new ByteLimitValidator(maxBytes, before, edit);
    edit->setValidator(limit);
    if (earlier) const_cast<ByteLimitValidator*>(earlier)->deleteLater();
    // The text there now is held to the limit as well.
    QString text = edit->text();
    int end = static_cast<int>(text.size());
    limit->validate(text, end);
    if (text != edit->text()) edit->setText(text);
}
