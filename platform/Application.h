#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <QString>

#include <exception>
#include <utility>

#include "Exception.h"

// The application object: the title and the error box. Every event handler runs through
// Run, so an error ends the handler where it was raised, keeps what the handler had already
// changed, and is shown while the program goes on. No exception ever reaches Qt's event loop.
class TApplication {
public:
    QString Title;

    // The text the error box shows: a "." is added unless the message is empty or its last
    // character sorts at or below ".".
    static QString ErrorBoxText(const QString &message);

    // Modal message box: caption Title, the message, a stop icon, one OK button.
    void ShowException(const QString &message) const;

    template <class Handler>
    void Run(Handler &&handler) const noexcept
    {
        try {
            std::forward<Handler>(handler)();
        } catch (const Exception &e) {
            ShowException(e.Message());
        } catch (const std::exception &e) {
            ShowException(QString::fromLocal8Bit(e.what()));
        }
    }
};

extern TApplication Application;

// Connects a button's click or a menu item's trigger to a handler that runs as above.
template <class Form>
void OnClick(QAbstractButton *button, Form *form, void (Form::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, form,
                     [form, handler] { Application.Run([&] { (form->*handler)(); }); });
}

template <class Form>
void OnClick(QAction *action, Form *form, void (Form::*handler)())
{
    QObject::connect(action, &QAction::triggered, form,
                     [form, handler] { Application.Run([&] { (form->*handler)(); }); });
}
