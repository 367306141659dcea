// A picture in the text: a click selects it and shows its handles; it is
// deleted, cut, copied and pasted as one piece; a corner handle or the font
// size commands make it larger or smaller, each one undo step.
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

void pictureMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void pictureKeys(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

QSizeF pictureSize(TxTextControl& control, int position)
{
    QTextCursor c(control.document());
    c.setPosition(position + 1);
    const QTextImageFormat f = c.charFormat().toImageFormat();
    return f.isValid() ? QSizeF(f.width(), f.height()) : QSizeF();
}

// "Hola " and a 40 x 20 picture, then " mundo".
struct PictureDoc {
    PictureDoc()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        file = dir.filePath(QStringLiteral("rojo.png"));
        image.save(file);
        control.resize(700, 500);
        control.setPlainText(QStringLiteral("Hola  mundo"));
        control.show();
        control.insertImage(file, 5);
        QTextCursor start(control.document());
        control.setTextCursor(start);
    }
    QTemporaryDir dir;
    QString file;
    TxTextControl control;
};

} // namespace

TEST(TxTextControlPictures, AClickSelectsThePictureAndTheEditingKeysTakeIt)
{
    PictureDoc doc;
    const QRect box = doc.control.imageRect(5);
    ASSERT_EQ(box.size(), QSize(40, 20));
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonPress, box.center(), Qt::LeftButton);
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonRelease, box.center(), Qt::NoButton);
    EXPECT_EQ(doc.control.selectedImage(), 5);
    EXPECT_EQ(doc.control.selLength(), 1);
    // A click on the text beside it selects nothing.
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonPress, box.center() + QPoint(80, 0), Qt::LeftButton);
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonRelease, box.center() + QPoint(80, 0), Qt::NoButton);
    EXPECT_EQ(doc.control.selectedImage(), -1);

    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool copies;
        bool removes;
    };
    const Case cases[] = {
        {"Supr", Qt::Key_Delete, Qt::NoModifier, false, true},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, true, false},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QApplication::clipboard()->clear();
        pictureMouse(doc.control.viewport(), QEvent::MouseButtonPress, box.center(), Qt::LeftButton);
        pictureMouse(doc.control.viewport(), QEvent::MouseButtonRelease, box.center(), Qt::NoButton);
        ASSERT_EQ(doc.control.selectedImage(), 5);
        pictureKeys(&doc.control, k.key, k.modifiers);
        EXPECT_EQ(pictureSize(doc.control, 5).isValid(), !k.removes);
        EXPECT_EQ(doc.control.toPlainText().size(), k.removes ? 11 : 12);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        EXPECT_EQ(copied && copied->hasImage(), k.copies);
        if (k.copies) {
            // Pasted into another text, the picture is there with its pixels.
            TxTextControl other;
            other.setPlainText(QStringLiteral("x"));
            other.paste();
            const QSizeF pasted = pictureSize(other, 0);
            EXPECT_EQ(pasted, QSizeF(40, 20));
            QTextCursor at(other.document());
            at.setPosition(1);
            const QImage pixels = qvariant_cast<QImage>(other.document()->resource(
                QTextDocument::ImageResource, QUrl(at.charFormat().toImageFormat().name())));
            EXPECT_EQ(pixels.pixelColor(3, 3), QColor(Qt::red));
        }
        if (k.removes) {
            doc.control.undo();
            EXPECT_EQ(pictureSize(doc.control, 5), QSizeF(40, 20));
        }
    }
}

TEST(TxTextControlPictures, ItsSizeChangesByAHandleOrTheFontSizeCommands)
{
    PictureDoc doc;
    const QRect box = doc.control.imageRect(5);
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonPress, box.center(), Qt::LeftButton);
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonRelease, box.center(), Qt::NoButton);
    ASSERT_EQ(doc.control.selectedImage(), 5);

    // The lower right handle dragged 40 pixels to the right: twice as wide and twice as high.
    const QPoint corner = box.topLeft() + QPoint(box.width(), box.height());
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonPress, corner, Qt::LeftButton);
    pictureMouse(doc.control.viewport(), QEvent::MouseMove, corner + QPoint(40, 3), Qt::LeftButton);
    pictureMouse(doc.control.viewport(), QEvent::MouseButtonRelease, corner + QPoint(40, 3), Qt::NoButton);
    EXPECT_EQ(pictureSize(doc.control, 5), QSizeF(80, 40));
    EXPECT_EQ(doc.control.undoKind(), 21);
    doc.control.undo();
    EXPECT_EQ(pictureSize(doc.control, 5), QSizeF(40, 20));

    // "Ampliar" and "Reducir" of the font size, with the picture selected.
    doc.control.setSelStart(5);
    doc.control.setSelLength(1);
    doc.control.changeFontSize(true);
    EXPECT_EQ(pictureSize(doc.control, 5), QSizeF(44, 22));
    doc.control.changeFontSize(false);
    EXPECT_EQ(pictureSize(doc.control, 5), QSizeF(40, 20));
    EXPECT_EQ(doc.control.toPlainText().size(), 12);
}
