// The look check: each kind of control against the room its text gets.
#include "clipped_texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The text as drawn: a single & marks the mnemonic and takes no room, && shows one &.
QString shownText(QString text)
{
    // The pairs are parked as character 1 while the single marks are removed: "A && &B" ends as "A
    // & B". Removing every & at once would lose the one that is drawn.
    text.replace("&&", QString(QChar(1)));
    text.remove('&');
    text.replace(QChar(1), '&');
    return text;
}

// The width a check box's or radio button's mark and spacing take beside the text.
int indicatorWidth(QAbstractButton* button)
{
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QStyle* style = button->style();
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                              button);
}

// Counts the ancestors: 0 for a top-level item, 1 for its child. checkTree turns this into
// indentation.
int depthOf(const QTreeWidgetItem* item)
{
    int depth = 0;
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) ++depth;
    return depth;
}

// A collapsed or hidden ancestor at any level hides the item, so the whole parent chain is walked.
// Whether the item itself is expanded does not matter.
bool shownInTree(const QTreeWidgetItem* item)
{
    if (item->isHidden()) return false;
    for (const QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        if (parent->isHidden() || !parent->isExpanded()) return false;
    return true;
}

// Headings of a list's columns and the texts of its rows that the column cuts short (a
// list elides them).
void checkTree(QTreeWidget* tree, const QFontMetrics& metrics, const std::function<void(const QString&)>& note)
{
    QStyle* style = tree->style();
    QHeaderView* header = tree->header();
    if (!header->isHidden()) {
        const int margins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // The header can have a font of its own, so headings are not measured with the metrics
        // passed in for the rows.
        const QFontMetrics headerMetrics(header->font());
        for (int column = 0; column < tree->columnCount(); ++column) {
            const QString heading = tree->headerItem()->text(column);
            // A heading that fills its section exactly still counts as fitting.
            if (!heading.isEmpty() && headerMetrics.horizontalAdvance(heading) + margins > header->sectionSize(column))
                note(heading);
        }
    }
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (!shownInTree(item)) continue;
        for (int column = 0; column < tree->columnCount(); ++column) {
            const QString text = item->text(column);
            if (text.isEmpty()) continue;
            int room = tree->columnWidth(column) - margins;
            // Only the first column is indented. With an indentation of 20 and a decorated root,
            // an item at depth 2 loses 20 * (2 + 1) = 60 pixels of its room.
            if (column == 0) room -= tree->indentation() * (depthOf(item) + (tree->rootIsDecorated() ? 1 : 0));
            if (metrics.horizontalAdvance(text) > room) note(text);
        }
    }
}

}  // namespace

// Walks all descendants of the window, not just its direct children, and measures each by its
// kind; widgets of other kinds pass unmeasured. A text is listed once for each place where it is
// cut, so duplicates can occur.
std::vector<std::string> ClippedTexts(QWidget* window, const std::string& name, const std::vector<QWidget*>& skip,
                                      ControlsChecked checked)
{
    // Drawing the window lays it out as showing it would (lists stretch their last column to
    // their width), so the texts are measured as the user sees them, picture or not.
    const QPixmap picture = window->grab();
    // The folder has to exist already, since QPixmap::save does not create it.
    if (const char* folder = std::getenv("QV_DIALOG_SHOTS")) picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    std::vector<std::string> clipped;
    auto note = [&](const QString& text) { clipped.push_back(name + ": " + text.toStdString()); };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (std::find(skip.begin(), skip.end(), widget) != skip.end()) continue;
        // isHidden asks about the control's own state. isVisible would be false for every control
        // of a window that is not on the screen.
        if (checked == ControlsChecked::Shown && widget->isHidden()) continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) continue;
            const int frame = 2 * label->frameWidth();
            // The text is wrapped at the label's inner width, with a height of 10000 so that
            // height sets no limit yet. The result is then too wide when a single word does not
            // fit, and too high when there are too many lines. A label 100 wide with a frame of 1
            // offers 98.
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width() - frame, 10000),
                                                      Qt::TextWordWrap, label->text());
            if (needed.width() > label->width() - frame || needed.height() > label->height() - frame) note(label->text());
        } else if (auto* box = qobject_cast<QCheckBox*>(widget); box || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            if (metrics.horizontalAdvance(shownText(button->text())) + indicatorWidth(button) > button->width())
                note(button->text());
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // The 6 pixels are an allowance for the button's border; the mnemonic mark is left out
            // of the measured text.
            if (metrics.horizontalAdvance(shownText(push->text())) + 6 > push->width()) note(push->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (metrics.horizontalAdvance(shownText(group->title())) + 16 > group->width()) note(group->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The scroll bar's width stands for that of the drop-down arrow, with 8 pixels added
            // for the borders.
            const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) + 8;
            // Every item is measured, not just the current one, because the user may select any of
            // them.
            for (int i = 0; i < combo->count(); ++i)
                if (metrics.horizontalAdvance(combo->itemText(i)) + arrow > combo->width()) note(combo->itemText(i));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            checkTree(tree, metrics, note);
        }
    }
    return clipped;
}
