#pragma once

#include "shell/UPanelFrame.h"

class QLabel;

// Stands for a panel whose subsystem cannot show its content yet: it shows
// its caption as the page's heading and does the panel's part in the window.
class UPlaceholderPanel : public UPanelFrame {
    Q_OBJECT
public:
    explicit UPlaceholderPanel(const QString& className, QWidget* parent = nullptr);

    const QString& ClassName() const { return m_className; }
    QString heading() const;

    void Create(const ObjectRef& model, const QString& caption) override;
    void Display() override {}

    // Registers this panel for the class ids of the panels that cannot be made yet.
    static void registerPlaceholders();

protected:
    void paintEvent(QPaintEvent* event) override;
    void layoutInner(int width, int height) override;

private:
    QString m_className;
    std::weak_ptr<IObject> m_model;
    QLabel* m_heading;
};
