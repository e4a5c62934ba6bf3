// Draws Ostrel's own pictures into resources/pictures/ under the names the program loads
// them by. Run by hand (`cmake --build build --target make_pictures` and then
// `build/tools/pictures/make_pictures resources/pictures`) when a picture changes; the files
// it writes are kept in the repository.
//
// The five gutter markers and the label strip's knob hold the image in their left half and
// its mask (black shows, white hides) in their right half.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace
{

using Draw = std::function<void(QPainter &, int w, int h)>;

// Every call gets a fresh image and painter, so a callback may change the pen or brush without
// affecting the next picture. The width and height are passed on for callbacks that scale to the
// canvas; those with fixed coordinates ignore them.
QImage plain(int w, int h, const Draw &draw)
{
    // RGB32 carries no alpha and a new QImage starts with undefined pixels, so the white fill is
    // what gives the undrawn area its colour.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, w, h);
    return image;
}

// Image and mask side by side: the mask is the image's drawn shape in black on white.
QImage twoHalves(int w, int h, const QColor &fill, const QColor &line, const Draw &shape)
{
    // The file is twice as wide as the size passed in: a 9 x 9 marker is stored as 18 x 9 pixels.
    QImage image(2 * w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    // The shape runs twice with the same coordinates and nothing clips it, so it must stay within
    // 0 to w; anything drawn beyond w would land in the mask half.
    shape(p, w, h);
    // Moving the origin by w puts the second pass in the right half. The shape must take its
    // colours from the painter's pen and brush, because a fixed colour would show up in the mask
    // instead of black.
    p.translate(w, 0);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    shape(p, w, h);
    return image;
}

bool save(const QString &folder, const QString &name, const QImage &image)
{
    // QImage::save picks the format from the name's suffix, so .bmp or .jpg in the name decides
    // how the picture is encoded.
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void toolIcon(QPainter &p, const QColor &color, const Draw &glyph, int w, int h)
{
    // The outline is derived from the fill: darker(150) divides the brightness by 1.5, so a grey
    // of 0xC0 (192) gets an outline of about 128. A glyph that sets another brush still keeps this
    // outline.
    p.setPen(QPen(color.darker(150), 1.2));
    p.setBrush(color);
    glyph(p, w, h);
}

} // namespace

int main(int argc, char **argv)
{
    // The constructor takes argc by reference and removes the options Qt itself understands, so
    // the count must be tested after it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Missing parent folders are created too, and a folder that already exists is no error. If it
    // cannot be made, the saves below fail and are reported one by one.
    QDir().mkpath(folder);
    // The &= does not short-circuit, so each picture is still attempted after an earlier one has
    // failed, and a single failure is enough to make the exit code 1.
    bool ok = true;

    // Gutter markers, 9 x 9 pixels each half (the trail 16 x 9).
    ok &= save(folder, QStringLiteral("bookmarksimg.bmp"),
               twoHalves(9, 9, QColor(0x4A, 0x7F, 0xE0), QColor(0x1F, 0x3F, 0x90),
                         [](QPainter &p, int, int) {
                             QPainterPath path;
                             // Coordinates ending in .5 lie on pixel centres, so a pen one unit
                             // wide fills exactly one row or column instead of blurring over two.
                             // The point at (4.5, 5.5) cuts the notch into the bottom edge.
                             path.moveTo(1, 0.5);
                             path.lineTo(8, 0.5);
                             path.lineTo(8, 8.5);
                             path.lineTo(4.5, 5.5);
                             path.lineTo(1, 8.5);
                             path.closeSubpath();
                             p.drawPath(path);
                         }));
    const auto box = [](bool plus) {
        // The flag is captured by value because the returned function is called after box() has
        // finished.
        return [plus](QPainter &p, int, int) {
            p.drawRect(QRectF(0.5, 0.5, 8, 8));
            const QPen pen = p.pen();
            // A black pen is how this shape recognises the mask pass, where the sign has to stay
            // black. In the image pass the sign is dark grey whatever the outline colour, so the
            // line colour given to twoHalves must not be pure black.
            p.setPen(QPen(pen.color() == Qt::black ? Qt::black : QColor(0x30, 0x30, 0x30), 1));
            p.drawLine(QPointF(2.5, 4.5), QPointF(6.5, 4.5));
            if (plus)
                p.drawLine(QPointF(4.5, 2.5), QPointF(4.5, 6.5));
            p.setPen(pen);
        };
    };
    ok &= save(folder, QStringLiteral("blockStartMarker.bmp"),
               twoHalves(9, 9, QColor(0xF4, 0xF4, 0xF4), QColor(0x60, 0x60, 0x60), box(false)));
    ok &= save(folder, QStringLiteral("blockFoldedMarker.bmp"),
               twoHalves(9, 9, QColor(0xFF, 0xE8, 0xA0), QColor(0x80, 0x60, 0x10), box(true)));
    ok &= save(folder, QStringLiteral("blockEndMarker.bmp"),
               twoHalves(9, 9, QColor(0xF4, 0xF4, 0xF4), QColor(0x60, 0x60, 0x60),
                         [](QPainter &p, int, int) {
                             QPainterPath path;
                             path.moveTo(0.5, 8.5);
                             path.lineTo(8.5, 8.5);
                             path.lineTo(4.5, 1.5);
                             path.closeSubpath();
                             p.drawPath(path);
                         }));
    ok &= save(folder, QStringLiteral("blockFoldedTrailMarker.bmp"),
               twoHalves(16, 9, QColor(0xFF, 0xE8, 0xA0), QColor(0x80, 0x60, 0x10),
                         [](QPainter &p, int, int) {
                             p.drawRoundedRect(QRectF(0.5, 0.5, 15, 8), 3, 3);
                             const QBrush brush = p.brush();
                             // The dots take the outline colour, which makes them black in the
                             // mask pass, so they show along with the rest of the shape.
                             p.setBrush(p.pen().color());
                             // The dots start at x = 3.5, 7 and 10.5 and are 2 wide, so the row
                             // spans 3.5 to 12.5 and is centred on 8, the middle of the 16-pixel
                             // half.
                             for (int i = 0; i < 3; ++i)
                                 p.drawEllipse(QRectF(3.5 + i * 3.5, 3.5, 2, 2));
                             p.setBrush(brush);
                         }));

    // Label strip: a soft grey gradient and a knob with its mask.
    ok &= save(folder, QStringLiteral("plasticBack.bmp"),
               plain(64, 20, [](QPainter &p, int w, int h) {
                   QLinearGradient gradient(0, 0, 0, h);
                   gradient.setColorAt(0, QColor(0xF2, 0xF2, 0xF2));
                   gradient.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
                   p.fillRect(0, 0, w, h, gradient);
               }));
    ok &= save(folder, QStringLiteral("knobImage.bmp"),
               twoHalves(12, 20, QColor(0x70, 0x70, 0x70), QColor(0x40, 0x40, 0x40),
                         [](QPainter &p, int, int) {
                             // The two triangles mirror each other about y = 10, half of the
                             // 20-pixel height. Only they are black in the mask, so the gap
                             // between them stays hidden.
                             QPainterPath up;
                             up.moveTo(2.5, 8.5);
                             up.lineTo(9.5, 8.5);
                             up.lineTo(6, 4.5);
                             up.closeSubpath();
                             QPainterPath down;
                             down.moveTo(2.5, 11.5);
                             down.lineTo(9.5, 11.5);
                             down.lineTo(6, 15.5);
                             down.closeSubpath();
                             p.drawPath(up);
                             p.drawPath(down);
                         }));

    // The splash backdrop.
    ok &= save(folder, QStringLiteral("Mat graphic2.jpg"),
               plain(480, 160, [](QPainter &p, int w, int h) {
                   QLinearGradient gradient(0, 0, w, h);
                   gradient.setColorAt(0, QColor(0x1E, 0x3C, 0x72));
                   gradient.setColorAt(1, QColor(0x2A, 0x8C, 0x9E));
                   p.fillRect(0, 0, w, h, gradient);
                   // An alpha of 60 out of 255 lets the gradient show through the stripes.
                   p.setPen(QPen(QColor(255, 255, 255, 60), 1));
                   // Each stripe climbs h pixels while moving h to the right. Starting at -h
                   // (-160) covers the top left corner, which would stay bare if x began at 0.
                   for (int x = -h; x < w; x += 12)
                       p.drawLine(x, h, x + h, 0);
               }));

    // Toolbar icons, 24 x 24 on white (white is transparent on the toolbar).
    struct Tool {
        const char *file;
        QColor color;
        Draw glyph;
    };
    const Draw page = [](QPainter &p, int, int) {
        QPainterPath path;
        path.moveTo(5.5, 2.5);
        path.lineTo(14.5, 2.5);
        path.lineTo(19.5, 7.5);
        path.lineTo(19.5, 21.5);
        path.lineTo(5.5, 21.5);
        path.closeSubpath();
        p.drawPath(path);
    };
    const auto arrow = [](bool left) {
        return [left](QPainter &p, int, int) {
            QPainterPath path;
            // s mirrors the arrow about x = 12: the tip (c - s * 8) falls at 4 for left and at 20
            // for right, with the bent tail on the opposite side.
            const double s = left ? 1 : -1;
            const double c = 12;
            path.moveTo(c - s * 8, 10);
            path.lineTo(c - s * 2, 4);
            path.lineTo(c - s * 2, 8);
            path.lineTo(c + s * 8, 8);
            path.lineTo(c + s * 8, 18);
            path.lineTo(c + s * 5, 18);
            path.lineTo(c + s * 5, 12);
            path.lineTo(c - s * 2, 12);
            path.lineTo(c - s * 2, 16);
            path.closeSubpath();
            p.drawPath(path);
        };
    };
    // Later shapes in a glyph paint over earlier ones, so the order of the draw calls matters. The
    // page colour 0xFFFFF0 is not pure white, which keeps it distinct from the transparent
    // background.
    const Tool tools[] = {
        {"New.bmp", QColor(0xFF, 0xFF, 0xF0), page},
        {"Open.bmp", QColor(0xF0, 0xC8, 0x50),
         [](QPainter &p, int, int) {
             p.drawRect(QRectF(2.5, 7.5, 19, 13));
             p.drawRect(QRectF(2.5, 4.5, 8, 3));
         }},
        {"Save.bmp", QColor(0x50, 0x70, 0xC0),
         [](QPainter &p, int, int) {
             p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
             // This replaces the icon's fill for what follows; pure white is also the background
             // colour, so the area counts as transparent on the toolbar.
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7.5, 3.5, 9, 6));
         }},
        {"Undo.bmp", QColor(0x50, 0xA0, 0x50), arrow(true)},
        {"Redo.bmp", QColor(0x50, 0xA0, 0x50), arrow(false)},
        {"Cut.bmp", QColor(0xC0, 0xC0, 0xC0),
         [](QPainter &p, int, int) {
             p.drawEllipse(QRectF(4.5, 14.5, 6, 6));
             p.drawEllipse(QRectF(13.5, 14.5, 6, 6));
             p.drawLine(QPointF(9, 15), QPointF(17, 3));
             p.drawLine(QPointF(15, 15), QPointF(7, 3));
         }},
        {"Copy.bmp", QColor(0xFF, 0xFF, 0xF0),
         [](QPainter &p, int, int) {
             p.drawRect(QRectF(3.5, 3.5, 11, 14));
             // Drawn second, so the front sheet hides the corner of the one behind it.
             p.drawRect(QRectF(9.5, 7.5, 11, 14));
         }},
        {"Paste.bmp", QColor(0xD0, 0xA0, 0x60),
         [](QPainter &p, int, int) {
             p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(8.5, 2.5, 7, 4));
         }},
        {"Print.bmp", QColor(0xB0, 0xB0, 0xB0),
         [](QPainter &p, int, int) {
             p.drawRect(QRectF(2.5, 9.5, 19, 9));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(6.5, 3.5, 11, 6));
             p.drawRect(QRectF(6.5, 15.5, 11, 6));
         }},
        {"brd-2.bmp", QColor(0x30, 0x90, 0x50),
         [](QPainter &p, int, int) {
             p.drawRect(QRectF(2.5, 4.5, 19, 15));
             p.setBrush(QColor(0x20, 0x20, 0x20));
             p.drawRect(QRectF(8.5, 8.5, 7, 7));
         }},
        {"Options.bmp", QColor(0x90, 0x90, 0xA0),
         [](QPainter &p, int, int) {
             p.drawEllipse(QRectF(4.5, 4.5, 15, 15));
             p.setBrush(Qt::white);
             // Both circles are centred on (12, 12), so the white one leaves an even ring.
             p.drawEllipse(QRectF(9.5, 9.5, 5, 5));
         }},
        {"Syntax.bmp", QColor(0x30, 0xA0, 0x30),
         [](QPainter &p, int, int) {
             // The tick is a closed outline rather than a thick line, so it gets both the fill and
             // the darker edge.
             QPainterPath tick;
             tick.moveTo(3, 12);
             tick.lineTo(9, 19);
             tick.lineTo(21, 5);
             tick.lineTo(19, 3);
             tick.lineTo(9, 15);
             tick.lineTo(5, 10);
             tick.closeSubpath();
             p.drawPath(tick);
         }},
        {"Run.bmp", QColor(0x40, 0x80, 0xE0),
         [](QPainter &p, int, int) {
             QPainterPath play;
             play.moveTo(6.5, 3.5);
             play.lineTo(20.5, 12);
             play.lineTo(6.5, 20.5);
             play.closeSubpath();
             p.drawPath(play);
         }},
    };
    // Capturing the loop variable by reference works because plain() calls the function before it
    // returns, within the same pass.
    for (const auto &tool : tools)
        ok &= save(folder, QString::fromLatin1(tool.file),
                   plain(24, 24, [&tool](QPainter &p, int w, int h) {
                       toolIcon(p, tool.color, tool.glyph, w, h);
                   }));
    return ok ? 0 : 1;
}
