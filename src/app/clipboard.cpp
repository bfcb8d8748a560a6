/*
 * Forwards to the application's system clipboard, always in its main clipboard mode rather than
 * the selection.
 */
#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace carousel {

void Clipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QString Clipboard::text() const
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

} // namespace carousel
