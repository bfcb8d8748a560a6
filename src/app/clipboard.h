// The system clipboard behind a seam, so that tests can stand in a clipboard that refuses.
#pragma once

#include <QString>

namespace carousel {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces everything the clipboard holds with `text`, as plain text only.
    virtual void setText(const QString& text);

    // The plain text the clipboard holds now.
    virtual QString text() const;
};

} // namespace carousel
