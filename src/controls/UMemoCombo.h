#pragma once

#include "controls/CVisualStylesEnabler.h"

#include <QWidget>
#include <memory>

class CStringList;
class QComboBox;

// A combo box that remembers the texts entered in it, as one "#"-joined value under the
// settings key of the registry, named by its user. Call Create first.
class UMemoCombo : public QWidget {
    Q_OBJECT

public:
    explicit UMemoCombo(QWidget* parent = nullptr);
    ~UMemoCombo() override;

    // Loads the memory from the value and lists it; the first entry is shown.
    void readFrom(const QString& KeyName);
    void saveAs(const QString& KeyName) const;
    // Remembers the trimmed text shown, at the end, unless it is remembered already.
    // Also run when the focus leaves the combo box.
    void addCurrent();
    void Create();
    // A new text becomes the first item and the first entry of the memory; any text is
    // then shown.
    void setText(const QString& value);
    QString Text() const;
    // RGB values (red + 256 * green + 65536 * blue).
    qint32 ForeColor() const;
    void setForeColor(qint32 value);
    qint32 BackColor() const;
    void setBackColor(qint32 value);

    QComboBox* combo() const { return m_combo; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool remembers(const QString& text) const;

    CVisualStylesEnabler m_visualStyles;
    QComboBox* m_combo = nullptr;
    std::shared_ptr<CStringList> m_memory;
};
