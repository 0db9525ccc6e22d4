/*
 * A plain-text edit field in three kinds: single line, wrapping multi-line, and multi-line that
 * takes Enter and reads its wrap mode from the settings. The constructor fixes a white palette
 * and, for each kind, the wrap and scroll bar policy, then sets tab stops from the settings and
 * attaches a long press that opens the same menu as a right click. Menu() builds that menu from
 * the current read-only, selection and empty state. RunCommand carries out whatever ShowMenu or a
 * Ctrl key from CommandOfKey yields. Single-line fields flatten line breaks on SetText and on
 * paste, and pad their viewport so the one line sits vertically centred.
 */
#include "controls/CEditClr.h"

#include "controls/ControlName.h"
#include "model/LanguageModule.h"
#include "platform/gui/LongPress.h"
#include "platform/gui/MenuRunner.h"
#include "storage/Settings.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Each kind of line break becomes one space. "\r\n" is replaced first so the pair gives one space,
// not two: "a\r\nb\nc" becomes "a b c".
QString OnOneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

// The main Return key and the keypad Enter key both count.
bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Returns a changed copy, so Menu() can build its whole item list as one initializer.
MenuItemDesc Enabled(MenuItemDesc item, bool enabled)
{
    item.enabled = enabled;
    return item;
}
} // namespace

CEditClr::CEditClr(int controlId, Settings& settings, Kind kind, QWidget* parent)
    : QPlainTextEdit(parent), m_controlId(controlId), m_settings(settings), m_kind(kind)
{
    setObjectName(ControlName(u"CEditClr", controlId));
    QPalette colors = palette();
    // All three colour groups get the same colours, so the field keeps its look when its window is
    // inactive; only disabled text turns grey.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, Qt::white);
        colors.setColor(group, QPalette::Window, Qt::white);
        colors.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(0xA0, 0xA0, 0xA0) : QColor(Qt::black));
    }
    setPalette(colors);
    setAutoFillBackground(true);

    // Tab moves focus in every kind, so a tab character can reach the text only through paste or
    // SetText.
    switch (kind) {
    case Kind::SingleLine:
        setLineWrapMode(NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        break;
    case Kind::MultiLine:
        setLineWrapMode(WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        break;
    case Kind::MultiLineEnter:
        // This kind starts from the stored wrap setting; the menu's Word Wrap toggle in RunCommand
        // writes the setting back.
        setLineWrapMode(settings.WordWrap() ? WidgetWidth : NoWrap);
        setTabChangesFocus(true);
        break;
    }
    ApplyTabSize();

    // The long press reports a viewport position, which is mapped to the field's coordinates
    // because ShowMenu maps from the field to the screen.
    new LongPress(viewport(), [this](const QPoint& pos) { ShowMenu(viewport()->mapTo(this, pos)); });
}

void CEditClr::SetText(const QString& text)
{
    // Only the single-line kind flattens; the multi-line kinds keep their line breaks.
    setPlainText(m_kind == Kind::SingleLine ? OnOneLine(text) : text);
}

int CEditClr::LineCount() const
{
    // Counts visual lines, wrapped lines included. Each block counts for at least one line, and an
    // empty document still reports 1.
    int lines = 0;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Blocks are laid out lazily (a pasted or loaded text waits for the
        // next paint); asking for a block's size lays it out now.
        if (layout && block.layout() && block.layout()->lineCount() == 0)
            layout->blockBoundingRect(block);
        // A block with no layout or no lines counts as one. Example: a block wrapped to 3 lines
        // plus an empty block gives 3 + 1 = 4.
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    }
    return std::max(1, lines);
}

bool CEditClr::WordWrap() const
{
    return lineWrapMode() != NoWrap;
}

void CEditClr::SetWordWrap(bool on)
{
    setLineWrapMode(on ? WidgetWidth : NoWrap);
}

void CEditClr::ApplyTabSize()
{
    // A negative tab size is treated as 0.
    const int characters = std::max(0, m_settings.TabSize());
    // Example: a tab size of 4 with an average character width of 7 gives tab stops 28 pixels
    // apart.
    const qreal charWidth = fontMetrics().averageCharWidth();
    // A tab size of 0 still moves at least one space.
    setTabStopDistance(std::max<qreal>(fontMetrics().horizontalAdvance(QLatin1Char(' ')), characters * charWidth));
}

MenuDesc CEditClr::Menu() const
{
    const bool editable = !isReadOnly();
    const bool selection = textCursor().hasSelection();
    const bool empty = document()->isEmpty();
    MenuDesc items{
        Enabled(MenuItemDesc::Item(GetText(TextId::ClearAll), ClearAllCommand), editable && !empty),
        MenuItemDesc::Separator(),
        Enabled(MenuItemDesc::Item(GetText(TextId::Cut), CutCommand), editable && selection),
        Enabled(MenuItemDesc::Item(GetText(TextId::Copy), CopyCommand), selection),
        Enabled(MenuItemDesc::Item(GetText(TextId::Paste), PasteCommand), editable && canPaste()),
        MenuItemDesc::Separator(),
        Enabled(MenuItemDesc::Item(GetText(TextId::SelectAll), SelectAllCommand), !empty),
    };
    // Word Wrap appears only in fields that offer it, as a check item showing the current mode.
    if (OffersWordWrap()) {
        items.append(MenuItemDesc::Separator());
        items.append(MenuItemDesc::CheckItem(GetText(TextId::WordWrap), WordWrapCommand, WordWrap()));
    }
    return items;
}

void CEditClr::RunCommand(int command)
{
    switch (command) {
    case ClearAllCommand:
        // Ctrl+R reaches this path even when the menu item would be disabled, so read-only is
        // checked here too.
        if (!isReadOnly()) {
            // Through the cursor, so that Undo brings the text back.
            QTextCursor cursor = textCursor();
            cursor.select(QTextCursor::Document);
            cursor.removeSelectedText();
            // The emptied cursor becomes the field's own cursor again.
            setTextCursor(cursor);
        }
        break;
    case CutCommand:
        cut();
        break;
    case CopyCommand:
        copy();
        break;
    case PasteCommand:
        paste();
        break;
    case SelectAllCommand:
        selectAll();
        break;
    case WordWrapCommand:
        // The new mode is stored, so the next field of the Enter-taking kind starts in the same
        // mode.
        if (OffersWordWrap()) {
            SetWordWrap(!WordWrap());
            m_settings.SetWordWrap(WordWrap());
        }
        break;
    default:
        break;
    }
}

void CEditClr::ShowMenu(const QPoint& pos)
{
    // Focus comes first, so the commands act on this field and its selection shows while the menu
    // is open.
    setFocus(Qt::OtherFocusReason);
    const int chosen = MenuRunner::Run(Menu(), mapToGlobal(pos), this);
    // 0 means the menu was closed without a choice.
    if (chosen != 0)
        RunCommand(chosen);
}

int CEditClr::CommandOfKey(const QKeyEvent* event) const
{
    // Only Control on its own counts; with Shift or Alt added, the key gets the default handling.
    if (event->modifiers() != Qt::ControlModifier)
        return 0;
    switch (event->key()) {
    case Qt::Key_R:
        return ClearAllCommand;
    case Qt::Key_A:
        return SelectAllCommand;
    case Qt::Key_X:
        return CutCommand;
    case Qt::Key_C:
        return CopyCommand;
    case Qt::Key_V:
        return PasteCommand;
    case Qt::Key_W:
        // Ctrl+W is claimed only where word wrap is offered; otherwise 0 leaves it to the window's
        // shortcuts.
        return OffersWordWrap() ? WordWrapCommand : 0;
    default:
        return 0;
    }
}

bool CEditClr::event(QEvent* event)
{
    // The field's own keys win over the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && CommandOfKey(static_cast<QKeyEvent*>(event)) != 0) {
        // Accepting the override makes Qt deliver the key to keyPressEvent instead of firing a
        // window shortcut.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void CEditClr::keyPressEvent(QKeyEvent* event)
{
    if (const int command = CommandOfKey(event)) {
        RunCommand(command);
        event->accept();
        return;
    }
    // Enter belongs to the dialog, except in a field that takes it; Ctrl+Enter
    // always does.
    if (IsEnterKey(event->key()) &&
        (m_kind != Kind::MultiLineEnter || (event->modifiers() & Qt::ControlModifier))) {
        // An ignored key goes on to the parent, so the dialog gets the Enter.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CEditClr::contextMenuEvent(QContextMenuEvent* event)
{
    // Both a right click and the keyboard's menu key arrive here.
    ShowMenu(event->pos());
    event->accept();
}

void CEditClr::insertFromMimeData(const QMimeData* source)
{
    if (m_kind == Kind::SingleLine && source && source->hasText()) {
        // Pasted or dropped text is flattened for a single-line field; a source without text goes
        // to the default handling.
        insertPlainText(OnOneLine(source->text()));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void CEditClr::CentreSingleLine()
{
    if (m_kind != Kind::SingleLine)
        return;
    const int inner = height() - 2 * frameWidth();
    const int line = fontMetrics().height() + 2 * int(document()->documentMargin());
    const int top = std::max(0, (inner - line) / 2);
    setViewportMargins(0, top, 0, std::max(0, inner - line - top));
}

void CEditClr::resizeEvent(QResizeEvent* event)
{
    // The margins are set before the base class handles the resize, so the viewport is placed with
    // the new margins.
    CentreSingleLine();
    QPlainTextEdit::resizeEvent(event);
}

void CEditClr::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // The tab stops and the centring both depend on font metrics, so both are redone after a font
    // change.
    if (event->type() == QEvent::FontChange) {
        ApplyTabSize();
        CentreSingleLine();
    }
}

QSize CEditClr::sizeHint() const
{
    if (m_kind != Kind::SingleLine)
        return QPlainTextEdit::sizeHint();
    // The height is one text line plus the document margins and the frame; the width is the base
    // class's.
    const int line = fontMetrics().height() + 2 * int(document()->documentMargin());
    return {QPlainTextEdit::sizeHint().width(), line + 2 * frameWidth()};
}

QSize CEditClr::minimumSizeHint() const
{
    if (m_kind != Kind::SingleLine)
        return QPlainTextEdit::minimumSizeHint();
    // The smallest width is four average characters; the height stays the one-line height.
    return {fontMetrics().averageCharWidth() * 4, sizeHint().height()};
}
