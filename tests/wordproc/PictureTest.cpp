// A picture in the text: a click selects it and shows its handles; it is
// deleted, cut, copied and pasted as one piece; a corner handle or the font
// size commands make it larger or smaller, each one undo step. A picture the
// program cannot draw is kept as it came.
#include "model/wordproc/WpImages.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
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

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char b : bytes) {
        crc ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A sound PNG file whose header says 20000 x 20000: more pixels than a picture may hold here.
QByteArray hugePng()
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    QByteArray png = encoded(dot, "PNG");
    const qsizetype header = png.indexOf("IHDR");
    for (const int at : {4, 8}) {
        png[header + at + 0] = char(0x00);
        png[header + at + 1] = char(0x00);
        png[header + at + 2] = char(0x4E);
        png[header + at + 3] = char(0x20);
    }
    const quint32 crc = crc32(png.mid(header, 17));
    for (int k = 0; k < 4; ++k)
        png[header + 17 + k] = char(crc >> (24 - 8 * k));
    return png;
}

struct KeptCase {
    const char* name;
    QString kind;
    QByteArray bytes;
    bool shown;
    const char* wordMedia;   // the file the Word copy carries it in; null: left out
};

std::vector<KeptCase> keptCases()
{
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    return {
        {"too large", QStringLiteral("\\pngblip\\picw20000\\pich20000"), hugePng(), false, "word/media/image1.png"},
        {"EMF", QStringLiteral("\\emfblip\\picw5080\\pich2540"), QByteArray("\x01\x00\x00\x00 EMF de Word", 15), false,
         "word/media/image1.emf"},
        {"WMF", QStringLiteral("\\wmetafile8\\picw5080\\pich2540"), QByteArray("\x01\x00\x09\x00\x00\x03 WMF", 10), false,
         nullptr},
        {"damaged", QStringLiteral("\\pngblip\\picw40\\pich20"), QByteArray("\x89PNG\r\n\x1a\n roto", 13), false,
         "word/media/image1.png"},
        {"a JPEG drawn here", QStringLiteral("\\jpegblip\\picw30\\pich20"), encoded(photo, "JPG"), true,
         "word/media/image1.png"},
    };
}

QString pictureRtf(const KeptCase& c)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Antes "
                          "{\\*\\shppict{\\pict%1\\picwgoal2880\\pichgoal1440\r\n%2}} despu\\'e9s\\par}")
        .arg(c.kind, QString::fromLatin1(c.bytes.toHex()));
}

// The pictures an RTF text holds, as kind words and bytes.
std::vector<std::pair<QString, QByteArray>> picturesIn(const QString& rtf)
{
    static const QRegularExpression pict(QStringLiteral("\\{\\\\pict((?:\\\\[a-z]+-?\\d*)*)\\s*([0-9a-fA-F\\s]*)\\}"));
    std::vector<std::pair<QString, QByteArray>> found;
    for (auto m = pict.globalMatch(rtf); m.hasNext();) {
        const QRegularExpressionMatch hit = m.next();
        QString hex = hit.captured(2);
        hex.remove(QRegularExpression(QStringLiteral("\\s")));
        found.emplace_back(hit.captured(1), QByteArray::fromHex(hex.toLatin1()));
    }
    return found;
}

QTextImageFormat pictureAt(const QTextDocument* doc)
{
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return QTextImageFormat();
}

} // namespace

// A picture the program cannot draw (too large, EMF, WMF, damaged) opens as a
// frame of its size that says so, and goes back into the file byte for byte,
// after an edit too; one it draws goes back as it came as well.
TEST(TxTextControlPictures, APictureNotDrawnIsKeptByteForByte)
{
    for (const KeptCase& c : keptCases()) {
        SCOPED_TRACE(c.name);
        TxTextControl control;
        ASSERT_TRUE(control.load(pictureRtf(c), ETextFormat::Rtf, false));
        EXPECT_EQ(control.wholeText().remove(QChar::ObjectReplacementCharacter).simplified(),
                  QStringLiteral("Antes después"));
        EXPECT_EQ(WpImages::unshownCount(control.document()), c.shown ? 0 : 1);

        const QTextImageFormat shown = pictureAt(control.document());
        ASSERT_TRUE(shown.isValid());
        EXPECT_NEAR(shown.width(), WpDocument::twipsToUnits(2880), 0.5);
        EXPECT_NEAR(shown.height(), WpDocument::twipsToUnits(1440), 0.5);
        const QImage drawn = WpImages::imageOf(control.document(), shown.name());
        ASSERT_FALSE(drawn.isNull());
        if (!c.shown)
            EXPECT_NEAR(double(drawn.width()) / drawn.height(), 2.0, 0.05) << "a frame of the picture's proportions";

        // Saved as read, after a letter typed, and read and saved again.
        const QString read = control.saveText(ETextFormat::Rtf);
        control.setSelStart(0);
        QTest::keyClicks(&control, QStringLiteral("X"));
        const QString edited = control.saveText(ETextFormat::Rtf);
        TxTextControl again;
        ASSERT_TRUE(again.load(edited, ETextFormat::Rtf, false));
        for (const QString& rtf : {read, edited, again.saveText(ETextFormat::Rtf)}) {
            const auto pictures = picturesIn(rtf);
            ASSERT_EQ(pictures.size(), 1u) << rtf.toStdString();
            EXPECT_EQ(pictures[0].first, c.kind + QStringLiteral("\\picwgoal2880\\pichgoal1440"));
            EXPECT_EQ(pictures[0].second, c.bytes);
        }

        // The other copies keep the rest of the text; Word gets the bytes where it reads them.
        QTemporaryDir dir;
        const QString docx = dir.filePath(QStringLiteral("copia.docx"));
        ASSERT_TRUE(control.saveToFile(docx, ETextFormat::Word));
        const QByteArray word = archiveMember(docx, QStringLiteral("word/document.xml"));
        EXPECT_TRUE(word.contains("Antes") && word.contains("despu\xc3\xa9s")) << word.constData();
        if (c.wordMedia && !c.shown)
            EXPECT_EQ(archiveMember(docx, QString::fromLatin1(c.wordMedia)), c.bytes);
        if (!c.wordMedia)
            EXPECT_FALSE(word.contains("<w:drawing>"));
        EXPECT_TRUE(QString::fromUtf8(control.save(ETextFormat::Html)).contains(QStringLiteral("después")));
        EXPECT_TRUE(control.save(ETextFormat::Pdf).startsWith("%PDF"));
    }
}

namespace {

// "Antes ", a 30 x 20 picture of one colour, " después", as RTF.
QString colourPictureRtf(const QColor& colour)
{
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(colour);
    return pictureRtf({"", QStringLiteral("\\pngblip\\picw30\\pich20"), encoded(photo, "PNG"), true, nullptr});
}

// The colour in the middle of each picture of a text, in order.
std::vector<QColor> pictureColours(const QTextDocument* doc)
{
    std::vector<QColor> colours;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QImage image = WpImages::imageOf(doc, it.fragment().charFormat().toImageFormat().name());
                colours.push_back(image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2));
            }
    return colours;
}

} // namespace

// A picture copied with text, or a picture that is not drawn, pasted into
// another text (the letter's tab from the résumé's) or into the same text
// after it opened another document: the picture arrives as it was, never
// another one of the same name, and one not drawn keeps its bytes.
TEST(TxTextControlPictures, APicturePastedIntoAnotherTextArrivesWhole)
{
    struct Case {
        const char* name;
        bool wholeText;     // else the picture alone
        bool sameControl;   // pasted after the control opened another document
    };
    const KeptCase emf = keptCases()[1];
    const Case cases[] = {
        {"a drawn picture with its text", true, false},
        {"a drawn picture with its text, into the same control after another document", true, true},
        {"a picture not drawn, alone", false, false},
        {"a picture not drawn, with its text", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool drawn = k.wholeText && std::string(k.name).find("not drawn") == std::string::npos;
        TxTextControl from;
        ASSERT_TRUE(from.load(drawn ? colourPictureRtf(Qt::red) : pictureRtf(emf), ETextFormat::Rtf, false));
        TxTextControl other;
        // The other text has a picture of its own, read as the first was.
        ASSERT_TRUE(other.load(colourPictureRtf(Qt::blue), ETextFormat::Rtf, false));
        QApplication::clipboard()->clear();
        if (k.wholeText) {
            from.selectAll();
        } else {
            from.setSelStart(6);
            from.setSelLength(1);
        }
        from.copy();
        TxTextControl& into = k.sameControl ? from : other;
        if (k.sameControl)
            ASSERT_TRUE(from.load(colourPictureRtf(Qt::blue), ETextFormat::Rtf, false));
        QTextCursor end(into.document());
        end.movePosition(QTextCursor::End);
        into.setTextCursor(end);
        into.paste();
        if (drawn) {
            EXPECT_EQ(pictureColours(into.document()), (std::vector<QColor>{QColor(Qt::blue), QColor(Qt::red)}));
        } else {
            const auto pictures = picturesIn(into.saveText(ETextFormat::Rtf));
            ASSERT_EQ(pictures.size(), 2u);
            EXPECT_EQ(pictures[1].first, emf.kind + QStringLiteral("\\picwgoal2880\\pichgoal1440"));
            EXPECT_EQ(pictures[1].second, emf.bytes);
            EXPECT_EQ(WpImages::unshownCount(into.document()), 1);
        }
        if (k.wholeText)
            EXPECT_EQ(into.wholeText().count(QStringLiteral("después")), 2);
        // One undo takes the paste back whole.
        into.undo();
        EXPECT_EQ(pictureColours(into.document()).size(), 1u);
    }
}
