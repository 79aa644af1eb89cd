#include "widgets/EmptyListNotice.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

TEmptyListNotice::TEmptyListNotice(const QString& objectName, const QString& text,
                                   const QString& buttonName, const QString& action,
                                   QWidget* parent)
    : QFrame(parent), m_text(new QLabel(text, this)), m_button(new QPushButton(action, this))
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    // The pale yellow of a tip, so the notice stands apart from the lists around it.
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xe0));
    shade.setColor(QPalette::WindowText, Qt::black);
    setPalette(shade);

    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_button->setObjectName(buttonName);
    m_button->setPalette(QPalette());
    // The text above its button: the notice fits a narrow column of a page as well as a wide one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    layout->addWidget(m_text);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    connect(m_button, &QPushButton::clicked, this, &TEmptyListNotice::actionRequested);
}

QString TEmptyListNotice::text() const
{
    return m_text->text();
}
