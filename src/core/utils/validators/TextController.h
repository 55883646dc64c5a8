#pragma once

#include <QObject>
#include <QString>

// The text holder of one form field, shared by the controller that reads it
// and the input that edits it.
class TextController : public QObject {
    Q_OBJECT
public:
    explicit TextController(QString text = {})
        : m_text(std::move(text)) {}

    const QString &text() const { return m_text; }
    void setText(const QString &text) {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};
