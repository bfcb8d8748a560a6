/*
 * Sets the application's font and installs Qt's Chinese texts when the translations folder holds
 * them.
 */
#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace carousel {

QFont window_font()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    return font;
}

void prepare_application(QApplication& app)
{
    QApplication::setFont(window_font());
    // Parented to the application, so the translator lives as long as it, whether or not the load
    // succeeds.
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
    }
}

} // namespace carousel
