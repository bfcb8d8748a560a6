#include "app/single_line.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace carousel {

namespace {

bool is_line_break(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Ends the box's current undo step, as Qt's own paste does on both sides of what it inserts,
// so that Undo takes back the paste alone: not the typing before it, nor with the typing
// after it. QLineEdit has no call for it, but every move of the caret ends a step; the caret
// and the selection are put back as they were.
void end_undo_step(QLineEdit* box)
{
    const int caret = box->cursorPosition();
    if (box->text().isEmpty()) {
        return;
    }
    const int start = box->selectionStart();
    const int length = box->hasSelectedText() ? box->selectionEnd() - start : 0;
    box->setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    if (length == 0) {
        box->setCursorPosition(caret);
    } else if (caret == start) {
        box->setSelection(start + length, -length);
    } else {
        box->setSelection(start, length);
    }
}

// Pastes the clipboard's text over the selection as Qt's own paste does, but as one line. A
// clipboard without text, or with nothing but line breaks, leaves the box as it is, as a
// Windows edit box does: a picture pasted by mistake must not wipe the selected address.
void paste_one_line(QLineEdit* box)
{
    QString text = QGuiApplication::clipboard()->text();
    text.removeIf(is_line_break);
    if (text.isEmpty()) {
        return;
    }
    end_undo_step(box);
    box->insert(text);
    end_undo_step(box);
}

// The paste item of a box's standard menu, known by its caption: Qt names it no other way.
QAction* paste_item(const QMenu* menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text() == caption || action->text().startsWith(caption + QLatin1Char('\t'))) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

SingleLineValidator::SingleLineValidator(QObject* parent) : QValidator(parent) {}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
    const auto breaksBeforeCaret =
        std::count_if(input.cbegin(), input.cbegin() + caret, is_line_break);
    input.removeIf(is_line_break);
    pos = static_cast<int>(caret - breaksBeforeCaret);
    return Acceptable;
}

SingleLineBoxes::SingleLineBoxes(QObject* parent)
    : QObject(parent), m_validator(new SingleLineValidator(this))
{
}

void SingleLineBoxes::watch(QLineEdit* box)
{
    box->setValidator(m_validator);
    box->installEventFilter(this);
}

bool SingleLineBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || box->isReadOnly()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        paste_one_line(box);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The box's own menu, with its paste item doing the one-line paste.
        QMenu* menu = box->createStandardContextMenu();
        if (QAction* paste = paste_item(menu)) {
            disconnect(paste, &QAction::triggered, box, nullptr);
            connect(paste, &QAction::triggered, box, [box] { paste_one_line(box); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}

} // namespace carousel
