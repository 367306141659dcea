#pragma once

#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

class IVoidFunctor;
class QLabel;
class QPixmap;

// Makes a label behave as a link: its caption and font, a pointing-hand pointer,
// and a command run on a click.
class CVLink : public QObject {
    Q_OBJECT
public:
    CVLink();
    ~CVLink() override;

    // Each step that fails is skipped; nothing is reported. A null rMouseIcon
    // keeps the hand pointer.
    void Create(QLabel* rLabel, const QString& sText, std::shared_ptr<IVoidFunctor> rAction,
                const QString& sFontName, int lFontSize, int lFontColor, bool fUnderline,
                const QPixmap* rMouseIcon = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void m_rLabel_Click();

    QPointer<QWidget> m_rLabel;
    std::shared_ptr<IVoidFunctor> m_action;
    QCursor m_pointer;
};
