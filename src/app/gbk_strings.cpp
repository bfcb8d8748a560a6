#include "app/gbk_strings.h"

#include <QByteArray>
#include <QStringEncoder>

#include "text/gbk.h"

namespace carousel {

namespace {

std::string_view view_of(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// QString::toUtf8 would write half of a surrogate pair that stands alone as "?", which starts a
// query in an address. The encoder writes U+FFFD for it, as a browser reads it; GBK lacks that
// character, so it goes out percent-encoded. Stateless, so a half at the very end is not held
// back for a next call.
QByteArray address_utf8(const QString& s)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    return encoder.encode(s);
}

} // namespace

Text gbk_from_qstring(const QString& s)
{
    return to_gbk(view_of(s.toUtf8()));
}

Text gbk_address_from_qstring(const QString& s)
{
    return to_gbk_address(view_of(address_utf8(s)));
}

Text gbk_request_address_from_qstring(const QString& s)
{
    // Trimmed before the conversion, which would percent-encode a tab.
    return to_gbk_address(trim_address(view_of(address_utf8(s))));
}

QString qstring_from_gbk(std::string_view gbk)
{
    const std::string utf8 = from_gbk(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace carousel
