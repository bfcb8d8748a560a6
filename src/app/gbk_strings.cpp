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
    // toUtf8 would write a half of a surrogate pair that stands alone as "?", which starts a
    // query. A browser reads it as U+FFFD, which GBK lacks, so it goes out percent-encoded.
    QString whole = s;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const bool pair =
            whole[i].isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate();
        if (pair) {
            ++i;
        } else if (whole[i].isSurrogate()) {
            whole[i] = QChar::ReplacementCharacter;
        }
    }
    return to_gbk_address(view_of(whole.toUtf8()));
}

QString qstring_from_gbk(std::string_view gbk)
{
    const std::string utf8 = from_gbk(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace carousel
