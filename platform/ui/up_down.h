// UpDownControl: the up-down arrows of a dialog, stepping the integer in their buddy edit.
#pragma once

#include <QWidget>

class QLineEdit;

class UpDownControl : public QWidget {
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    // The edit whose number the arrows step; the arrows write the new number into it, so
    // the edit reports a change as if the user had typed it.
    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    void SetRange(int minValue, int maxValue);
    // Writes pos, clamped into the range, into the buddy.
    void SetPos(int pos);
    // The buddy's number clamped into the range; the last position when it holds no number.
    int GetPos() const;
    // What a click on the upper (+1) or lower (-1) arrow does.
    void Step(int delta);

private:
    QLineEdit* m_buddy = nullptr;
    int m_min = 0;
    int m_max = 100;
    mutable int m_pos = 0;
};
