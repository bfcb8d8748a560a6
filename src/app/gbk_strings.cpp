#include "app/gbk_strings.h"

#include <QByteArray>

#include "text/gbk.h"

namespace carousel {

namespace {

std::string_view view_of(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

Text gbk_from_qstring(const QString& s)
{
    return to_gbk(view_of(s.toUtf8()));
}

Text gbk_address_from_qstring(const QString& s)
{
    return to_gbk_address(view_of(s.toUtf8()));
}

QString qstring_from_gbk(std::string_view gbk)
{
    const std::string utf8 = from_gbk(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace carousel
