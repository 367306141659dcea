#pragma once

#include "shell/IPanelObserver.h"

#include <QPointer>
#include <QString>

class QLabel;

// The caption strip at the top of a panel: "» " and the caption in the title
// font. It is made hidden and stays so; panels lay out from the top while it is.
class CPanelCaption : public IPanelObserver {
public:
    // Keeps the bar, captions it, observes the panel holding it (its parent) and hides it.
    void Create(QLabel* captionBar, const QString& text, qint32 style);
    QString Text() const;
    // Exactly the text, without "» ".
    void setText(const QString& value);
    qint32 Style() const { return m_style; }
    // 1 gives the secondary (sub-caption) look.
    void setStyle(qint32 value);
    bool visible() const;
    void setVisible(bool value);
    // Left 10, top 0, the panel's width less 40, 360 high (twips).
    void notifyResize(IPanel& Sender) override;

private:
    QPointer<QLabel> m_bar;
    qint32 m_style = 0;
};
