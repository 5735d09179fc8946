/*
 * Shows the start-up splash. A fixed-size painted picture of a rib template over a sky gradient
 * carries two white text labels. The dialog accepts itself on a click released over the picture,
 * or when a single-shot timer runs out. Only the timer's path also calls platform.setBusy(false).
 */
#include "SplashWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "QtPlatformServices.h"
#include "commands/Startup.h"
#include "platform/PlatformServices.h"

namespace morvaine::gui {

namespace {

// Upper and lower surface of a NACA 2412 at x (fraction of the chord).
std::pair<double, double> naca2412(double x) {
    // The three NACA four-digit parameters as chord fractions: maximum camber m, its position p,
    // and thickness t.
    const double m = 0.02, p = 0.4, t = 0.12;
    // yt is the half-thickness at x.
    const double yt = 5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                               0.1015 * x * x * x * x);
    // The camber line is two parabolas that meet at x = p. At x = 0.4 both give yc = 0.02, the
    // maximum camber.
    const double yc = x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + 2 * p * x - x * x);
    // The half-thickness is added straight up and down from the camber line, giving the upper and
    // lower y as chord fractions.
    return {yc + yt, yc - yt};
}

class Picture final : public QWidget {
public:
    std::function<void()> onClick;
    // At 96 dpi, 7200 and 4500 twips make the picture 480 by 300 pixels.
    explicit Picture(QWidget* parent) : QWidget(parent) {
        setObjectName("Picture1");
        // 4500 twips high at the screen's resolution.
        setFixedSize(qRound(7200 * logicalDpiX() / 1440.0), qRound(4500 * logicalDpiY() / 1440.0));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(32, 64, 120));
        sky.setColorAt(1, QColor(150, 190, 230));
        p.fillRect(rect(), sky);

        // A rib template: the airfoil, its sheeting line, a spar notch and two holes.
        const double chord = width() * 0.8, x0 = width() * 0.1, y0 = height() * 0.62;
        // Both coordinates are scaled by the chord so the airfoil keeps its proportions. The y is
        // subtracted because screen y grows downward.
        auto at = [&](double x, double y) { return QPointF(x0 + x * chord, y0 - y * chord); };
        QPainterPath outline;
        for (int i = 0; i <= 100; ++i) {
            // Cosine spacing runs from x = 1 at i = 0 back to x = 0 along the upper surface,
            // packing points near both edges where the outline bends most.
            const double x = 0.5 * (1 + std::cos(M_PI * i / 100.0));
            const QPointF pt = at(x, naca2412(x).first);
            i == 0 ? outline.moveTo(pt) : outline.lineTo(pt);
        }
        // The lower surface starts at i = 1 so the leading-edge point is not added twice.
        for (int i = 1; i <= 100; ++i) {
            const double x = 0.5 * (1 - std::cos(M_PI * i / 100.0));
            outline.lineTo(at(x, naca2412(x).second));
        }
        outline.closeSubpath();
        p.setPen(QPen(QColor(20, 20, 20), 2));
        p.setBrush(QColor(255, 255, 239));
        p.drawPath(outline);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 255), 1, Qt::DashLine));
        QPainterPath inner;
        for (int i = 0; i <= 60; ++i) {
            const double x = 0.05 + 0.9 * i / 60.0;
            // The dashed line runs 0.012 chord under the upper surface, from 5% to 95% of the
            // chord.
            const QPointF pt = at(x, naca2412(x).first - 0.012);
            i == 0 ? inner.moveTo(pt) : inner.lineTo(pt);
        }
        p.drawPath(inner);
        p.setPen(QPen(QColor(255, 0, 255), 2));
        const auto top = naca2412(0.3).first;
        // The notch spans 28% to 32% of the chord and is 0.03 chord deep below the upper surface
        // at 30%.
        p.drawRect(QRectF(at(0.28, top), at(0.32, top - 0.03)));
        p.setPen(QPen(QColor(128, 0, 128), 2));
        for (double x : {0.5, 0.68}) {
            const auto [u, l] = naca2412(x);
            // Each hole's radius is 30% of the local thickness, so it fills 60% of the depth at
            // its centre.
            const double r = (u - l) * 0.3 * chord;
            p.drawEllipse(at(x, (u + l) / 2), r, r);
        }
        p.setPen(QPen(QColor(255, 0, 0), 1, Qt::DashDotLine));
        // The chord line at y = 0 reaches 2% past each end.
        p.drawLine(at(-0.02, 0), at(1.02, 0));

        QFont title = font();
        title.setPointSizeF(30);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, height() * 0.06, width(), height() * 0.2), Qt::AlignHCenter | Qt::AlignVCenter,
                   QStringLiteral("Morvaine"));
    }
    // A click ends on the release, as a button's does.
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the picture does not count as a click, as with a button.
        if (onClick && rect().contains(e->position().toPoint())) onClick();
    }
};

}  // namespace

SplashWindow::SplashWindow(const SplashTexts& texts, PlatformServices& platform, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    auto* picture = new Picture(this);
    picture_ = picture;
    // Clicking the picture ends the splash at once, before the timer.
    picture->onClick = [this] { accept(); };
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(picture);

    auto label = [&](const char* name, const std::string& text, double y) {
        auto* l = new QLabel(qtext(text), picture);
        l->setObjectName(name);
        l->setStyleSheet("color: white; background: transparent;");
        l->setAlignment(Qt::AlignHCenter);
        // Labels are placed at fractions of the picture height: at 300 pixels, 0.27 and 0.88 give
        // y = 81 and y = 264.
        l->setGeometry(0, qRound(picture->height() * y), picture->width(), l->sizeHint().height());
        // Clicks on the texts pass through to the picture, so they end the splash too.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    label("lblpresentation", texts.presentation, 0.27);
    label("lblversion", texts.version, 0.88);

    auto* timer = new QTimer(this);
    timer->setObjectName("Timer1");
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // a coarse timer may end the three seconds early
    timer->setInterval(kSplashMilliseconds);
    // The lambda keeps a reference to platform, so the services object has to outlive the window
    // until the timer fires or the window is gone.
    connect(timer, &QTimer::timeout, this, [this, &platform] {
        platform.setBusy(false);
        accept();
    });
    timer->start();
}

}  // namespace morvaine::gui
