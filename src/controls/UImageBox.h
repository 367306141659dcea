#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>
#include <memory>

class CImageBoxLoader;
class HtmlView;

// Shows one picture, one of the program's IMAGE resources or a picture file, on the
// background of the window around it (or a forced one), through a one-picture HTML page.
class UImageBox : public QWidget {
    Q_OBJECT

public:
    explicit UImageBox(QWidget* parent = nullptr);
    ~UImageBox() override;

    void loadImageFromRes(qint32 id);
    void loadImageFromFile(const QString& sPath);
    // An OLE colour (RGB value or system colour reference) used from now on.
    void forceBackColorTo(qint32 value);

    // The page for a picture address.
    QString getHtml(const QString& imageUrl) const;
    HtmlView* htmDisplay() const { return m_htmDisplay; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CVisualStylesEnabler m_visualStyles;
    HtmlView* m_htmDisplay = nullptr;
    // The loader of the latest resource picture; a new picture gets a new one.
    std::unique_ptr<CImageBoxLoader> m_loader;
    qint32 m_forcedBackColor = 0;
    bool m_backColorForced = false;
};
