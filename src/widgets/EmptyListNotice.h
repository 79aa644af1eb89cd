#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// Said in place of a list (or just above it) while what fills the list has not been chosen yet:
// a line of text and a button that leads to the choice. The pages that show lists of "My
// Nutrients" use it alike.
class TEmptyListNotice : public QFrame
{
    Q_OBJECT

public:
    // The notice is named objectName, its button buttonName.
    TEmptyListNotice(const QString& objectName, const QString& text, const QString& buttonName,
                     const QString& action, QWidget* parent = nullptr);

    QString text() const;
    QPushButton* button() const { return m_button; }

signals:
    // The button was pressed.
    void actionRequested();

private:
    QLabel* m_text;
    QPushButton* m_button;
};
