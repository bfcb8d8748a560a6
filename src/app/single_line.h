// Keeps an edit box to one line. CR and LF are taken out of whatever enters the box, typed,
// pasted, dropped or committed by an input method, as a browser's single-line field does, so
// an address wrapped across two lines joins up again.
#pragma once

#include <QValidator>

namespace carousel {

class SingleLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent = nullptr);

    // Every text is acceptable once its line breaks are out; the caret keeps its place among
    // the characters that stay.
    State validate(QString& input, int& pos) const override;
};

} // namespace carousel
