#include "app/gbk_strings.h"

#include <QByteArray>

#include "text/gbk.h"

namespace carousel {

Text gbk_from_qstring(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return to_gbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString qstring_from_gbk(std::string_view gbk)
{
    const std::string utf8 = from_gbk(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace carousel
