// Draws the bundled sample map (data/sample/sample-map.png): a made-up town with land use, water,
// roads and street names, deterministic from a fixed seed. Run it once and commit the picture;
// the main job pans and captures it in the panning viewer.
//
// Usage: make_sample_map OUTPUT.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 1600;

QPolygonF blob(QRandomGenerator& random, QPointF centre, double radius) {
    QPolygonF shape;
    const int corners = 5 + random.bounded(5);
    for (int i = 0; i < corners; ++i) {
        const double r = radius * (0.5 + random.generateDouble() / 2);
        const double angle = 2 * M_PI * i / corners;
        shape << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return shape;
}

QPointF somewhere(QRandomGenerator& random) {
    return {random.generateDouble() * kWidth, random.generateDouble() * kHeight};
}

void draw_areas(QPainter& painter, QRandomGenerator& random) {
    struct Area {
        QColor colour;
        int count;
        double size;
    };
    for (const Area& area : {Area{QColor(0xc8facc), 40, 220}, Area{QColor(0xadd19e), 30, 300},
                             Area{QColor(0xe0dfdf), 160, 110}, Area{QColor(0xd9d0c9), 260, 40}}) {
        painter.setBrush(area.colour);
        for (int i = 0; i < area.count; ++i) {
            painter.drawPolygon(blob(random, somewhere(random), area.size));
        }
    }
    // A river across the town and a lake.
    QPainterPath river(QPointF(-50, 300));
    river.cubicTo(600, 150, 900, 1000, 1500, 900);
    river.cubicTo(1900, 850, 2100, 1300, 2450, 1250);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xaad3df), 34, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(river);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xaad3df));
    painter.drawPolygon(blob(random, QPointF(1900, 350), 190));
}

// Streets run roughly along a grid, each bending a little at every crossing.
QPainterPath street(QRandomGenerator& random, bool across) {
    const double at = random.generateDouble() * (across ? kHeight : kWidth);
    const double length = across ? kWidth : kHeight;
    QPainterPath path(across ? QPointF(-20, at) : QPointF(at, -20));
    double drift = at;
    for (double along = 0; along <= length + 200; along += 200) {
        drift += random.bounded(80) - 40;
        path.lineTo(across ? QPointF(along, drift) : QPointF(drift, along));
    }
    return path;
}

void draw_roads(QPainter& painter, QRandomGenerator& random) {
    struct Road {
        QColor casing, centre;
        int count;
        double width;
    };
    painter.setBrush(Qt::NoBrush);
    for (const Road& road :
         {Road{QColor(0xbbbbbb), Qt::white, 36, 3}, Road{QColor(0xc7a54a), QColor(0xfcd6a4), 8, 7},
          Road{QColor(0x999999), QColor(0xf7fabf), 3, 10}}) {
        for (int i = 0; i < road.count; ++i) {
            const QPainterPath path = street(random, i % 2 == 0);
            painter.setPen(QPen(road.casing, road.width + 2, Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(path);
            painter.setPen(QPen(road.centre, road.width, Qt::SolidLine, Qt::RoundCap));
            painter.drawPath(path);
        }
    }
}

void draw_names(QPainter& painter, QRandomGenerator& random) {
    const char* names[] = {"Náměstí", "Lipová", "Nádražní", "U Mlýna", "Polní", "Zahradní",
                           "Školní",  "Horní",  "Dolní",    "Krátká",  "Luční", "K Lesu"};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(QColor(0x333333));
    for (int i = 0; i < 90; ++i) {
        painter.drawText(somewhere(random), QString::fromUtf8(names[i % 12]));
    }
    font.setPixelSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPointF(1050, 760), QStringLiteral("VELUNOR"));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_map OUTPUT.png\n");
        return 2;
    }
    QImage map(kWidth, kHeight, QImage::Format_RGB32);
    map.fill(QColor(0xf2efe9));
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRandomGenerator random(20261216);
    draw_areas(painter, random);
    draw_roads(painter, random);
    draw_names(painter, random);
    painter.end();
    return map.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
