#pragma once

#include <QObject>
#include <QSizeF>

// The paper of every document, label sheet and print job: one stored setting,
// "PaperSize" (9 DIN A4, 1 US Letter), kept across runs; without it the
// edition's paper applies. The options' paper-size page and the editor's page
// set-up both write it here; whoever shows a page follows Changed.
namespace GPaperSize {

constexpr qint32 Letter = 1;
constexpr qint32 A4 = 9;

// The paper in force: the stored choice, else the edition's.
qint32 Current();
// Stores the choice (A4 or Letter) and tells the followers.
void choose(qint32 code);
// Removes the stored choice, so the edition's paper applies again, and tells.
void forget();
// The page of a paper code in twips, portrait: Letter for 1, A4 for any other.
QSizeF pageTwips(qint32 code);
// Letter or A4 when a page in twips is one of them, either way round, within
// a millimetre; 0 for any other paper.
qint32 codeOfPage(double widthTwips, double heightTwips);

// Raises Changed with the paper in force after every choice.
class CNotifier : public QObject {
    Q_OBJECT
signals:
    void Changed(qint32 code);
};
CNotifier* notifier();

} // namespace GPaperSize
