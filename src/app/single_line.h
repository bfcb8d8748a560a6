// Keeps edit boxes to one line. CR and LF are taken out of whatever enters a box, typed,
// pasted, dropped or committed by an input method, as a browser's single-line field does, so
// an address wrapped across two lines joins up again.
#pragma once

#include <QObject>
#include <QValidator>

class QLineEdit;

namespace carousel {

class SingleLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent = nullptr);

    // Every text is acceptable once its line breaks are out; the caret keeps its place among
    // the characters that stay.
    State validate(QString& input, int& pos) const override;
};

// Watches edit boxes so that they hold one line. A paste, from the keyboard or from the
// box's menu, inserts the clipboard's text without its line breaks as one step that Undo
// takes back, and changes nothing when no text is left to insert; whatever else enters is
// cleaned by the validator, which Qt lets change a text only by starting the box's undo
// history afresh.
class SingleLineBoxes : public QObject {
    Q_OBJECT

public:
    explicit SingleLineBoxes(QObject* parent = nullptr);

    void watch(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SingleLineValidator* m_validator;
};

} // namespace carousel
