#pragma once

#include <QString>

#include <utility>
#include <vector>

class CDlgBase;
class QEvent;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The plain controls of the dialog templates, made alike in every dialog:
// each named after its kind and control id for tests.

// A push button; Enter stays with the dialog (it is never the default).
QPushButton* MakePushButton(const QString& text, int controlId, QWidget* parent);
// A label whose mnemonic moves the focus to buddy.
QLabel* MakeLabel(const QString& text, int controlId, QWidget* buddy, QWidget* parent);
// The width of a control's text in its font, "&" marks left out.
int TextWidth(const QWidget& control, const QString& text);

// Places controls (each with its width) left to right from left, top, height
// high and gap apart, starting a new row gap below when the next one would
// pass right. Returns the bottom edge of the last row. Layouts fall back on
// it when their fixed coordinates do not fit a narrow window.
int FlowControls(const std::vector<std::pair<QWidget*, int>>& controls, int left, int right, int top, int height,
                 int gap);

// Enter (either key) without modifiers.
bool IsPlainEnter(const QKeyEvent& event);
// Presses the dialog's OK for Enter without modifiers (a key its field left
// to the dialog); true when it did.
bool PressOkOnEnter(CDlgBase& dialog, QKeyEvent& event);
// Escape without modifiers.
bool IsPlainEscape(const QKeyEvent& event);
// The event is the Delete key, without modifiers, pressed on list.
bool IsDeleteKeyOn(const QObject* watched, const QEvent* event, const QObject* list);
