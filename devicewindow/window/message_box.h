// The window's modal message boxes, which tests can answer in place of a user.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace mimbrel {

// Shows text in a modal box with an OK button and returns when it is closed; must run on the
// window's thread. The caption is the application's name unless one is given.
void ShowMessage(QWidget* parent, const QString& text, const QString& caption = {});

// Replaces the box (nullptr: the real box again); tests record the texts this way.
using MessageHandler = std::function<void(const QString& caption, const QString& text)>;
void SetMessageHandler(MessageHandler handler);

}  // namespace mimbrel
