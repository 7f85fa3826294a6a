#include "bilesenler/ortak.h"

#include "bilesenler/zelvani_logosu.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "main/main.h"
#include "theme/app_theme.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QCoro/QCoroSignal>
#include <cmath>
#include <memory>

namespace {

// One of the program's own icons as a drawer; none without an icon.
IkonCizici ikonCizici(std::optional<Ikon> ikon)
{
    if (!ikon)
        return {};
    return [i = *ikon](QPainter &p, const QRectF &alan, const QColor &renk) { ortak::ikonCiz(p, i, alan, renk); };
}

QLabel *duzEtiket(const QString &metin, const QFont &yazi, QWidget *ebeveyn)
{
    auto *l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    return l;
}

void renkVer(QLabel *l, const QColor &renk)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
}

// Shows the notification floating at the foot of a window and goes by itself.
class Bildirim : public QWidget
{
public:
    Bildirim(QWidget *pencere, const QString &metin, std::optional<QColor> zemin, int sure = 4000,
             const QString &eylem = {}, std::function<void()> tikla = {})
        : QWidget(pencere)
        , zemin_(zemin)
    {
        setObjectName(QStringLiteral("ortak_bildirim"));
        auto *d = new QHBoxLayout(this);
        d->setContentsMargins(18, 14, 18, 14);
        metin_ = duzEtiket(metin, AppTheme::yazi(14, 500), this);
        metin_->setWordWrap(true);
        renkVer(metin_, Qt::white);
        d->addWidget(metin_, 1);
        if (eylem.isEmpty()) {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        } else {
            auto *dugme = new QPushButton(eylem, this);
            dugme->setObjectName(QStringLiteral("bildirim_eylemi"));
            dugme->setCursor(Qt::PointingHandCursor);
            dugme->setFont(AppTheme::yazi(14, 700));
            dugme->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: white; border: none; }"));
            QObject::connect(dugme, &QPushButton::clicked, this, [this, tikla = std::move(tikla)] {
                hide();
                setObjectName(QString());
                deleteLater();
                if (tikla)
                    tikla();
            });
            d->addWidget(dugme);
        }
        pencere->installEventFilter(this);
        konumla();
        show();
        raise();
        QTimer::singleShot(sure, this, [this] { deleteLater(); });
    }

    QString metin() const { return metin_->text(); }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == QEvent::Resize)
            konumla();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(zemin_.value_or(AppTheme::renkler(AppColors::dark(this)).bildirim));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    void konumla()
    {
        const QWidget *pencere = parentWidget();
        const int genislik = std::min(560, pencere->width() - 48);
        metin_->setMaximumWidth(genislik - 36);
        setFixedWidth(genislik);
        adjustSize();
        move((pencere->width() - width()) / 2, pencere->height() - height() - 24);
    }

    std::optional<QColor> zemin_;
    QLabel *metin_;
};

} // namespace

namespace ortak {

void duzeniBosalt(QLayout *duzen)
{
    while (QLayoutItem *oge = duzen->takeAt(0)) {
        if (QWidget *w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
}

QLabel *etiket(const QString &metin, const QFont &yazi, const QColor &renk, QWidget *ebeveyn)
{
    QLabel *e = duzEtiket(metin, yazi, ebeveyn);
    renkVer(e, renk);
    return e;
}

QColor temaRengi(TemaRengi rol)
{
    const TemaRenkleri r = AppTheme::renkler(AppTheme::koyuMu());
    switch (rol) {
    case TemaRengi::yazi:
        return r.yazi;
    case TemaRengi::ikincilYazi:
        return r.ikincilYazi;
    case TemaRengi::vurguYazi:
        break;
    }
    return r.vurguYazi;
}

QLabel *etiket(const QString &metin, const QFont &yazi, TemaRengi rol, QWidget *ebeveyn)
{
    QLabel *e = duzEtiket(metin, yazi, ebeveyn);
    temaRengiVer(e, rol);
    return e;
}

void temaRengiVer(QLabel *etiket, TemaRengi rol)
{
    renkVer(etiket, temaRengi(rol));
    temaDegisince(etiket, [etiket, rol] { renkVer(etiket, temaRengi(rol)); });
}

namespace {

// Relays the theme's switch event of one widget to its handler.
class TemaIzleyici : public QObject
{
public:
    TemaIzleyici(QWidget *w, std::function<void()> yenile)
        : QObject(w), yenile_(std::move(yenile))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *olay) override
    {
        if (olay->type() == AppTheme::degisimOlayi())
            yenile_();
        return false;
    }

private:
    std::function<void()> yenile_;
};

} // namespace

void temaDegisince(QWidget *w, std::function<void()> yenile)
{
    new TemaIzleyici(w, std::move(yenile));
}

void bildirimiGizle(QWidget *baglam)
{
    if (!baglam)
        return;
    QWidget *pencere = baglam->window();
    for (QWidget *eski : pencere->findChildren<QWidget *>(QStringLiteral("ortak_bildirim"), Qt::FindDirectChildrenOnly)) {
        eski->hide();
        eski->setObjectName(QString());
        eski->deleteLater();
    }
}

void bildir(QWidget *baglam, const QString &metin, bool hata)
{
    if (!baglam)
        return;
    bildirimiGizle(baglam);
    new Bildirim(baglam->window(), metin,
                 hata ? std::optional<QColor>(QColor::fromRgba(AppTheme::kirmizi)) : std::nullopt);
}

void bildir(QWidget *baglam, const QString &metin, const QColor &renk, const QString &eylem,
            std::function<void()> tikla, std::chrono::milliseconds sure)
{
    if (!baglam)
        return;
    bildirimiGizle(baglam);
    new Bildirim(baglam->window(), metin, renk, int(sure.count()), eylem, std::move(tikla));
}

void ikonCiz(QPainter &p, Ikon ikon, const QRectF &alan, const QColor &renk)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(alan.topLeft());
    p.scale(alan.width() / 24.0, alan.height() / 24.0);
    QPen kalem(renk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    QPainterPath y;
    switch (ikon) {
    case Ikon::ileri:
        y.moveTo(4, 12); y.lineTo(19, 12);
        y.moveTo(13, 6); y.lineTo(19, 12); y.lineTo(13, 18);
        break;
    case Ikon::geri:
        y.moveTo(20, 12); y.lineTo(5, 12);
        y.moveTo(11, 6); y.lineTo(5, 12); y.lineTo(11, 18);
        break;
    case Ikon::girisYap:
        y.moveTo(14, 4); y.lineTo(18, 4); y.quadTo(20, 4, 20, 6); y.lineTo(20, 18); y.quadTo(20, 20, 18, 20);
        y.lineTo(14, 20);
        y.moveTo(4, 12); y.lineTo(15, 12);
        y.moveTo(11, 8); y.lineTo(15, 12); y.lineTo(11, 16);
        break;
    case Ikon::cikis:
        y.moveTo(10, 4); y.lineTo(6, 4); y.quadTo(4, 4, 4, 6); y.lineTo(4, 18); y.quadTo(4, 20, 6, 20);
        y.lineTo(10, 20);
        y.moveTo(9, 12); y.lineTo(20, 12);
        y.moveTo(16, 8); y.lineTo(20, 12); y.lineTo(16, 16);
        break;
    case Ikon::degistir:
        y.moveTo(4, 8); y.lineTo(19, 8); y.moveTo(15, 4); y.lineTo(19, 8); y.lineTo(15, 12);
        y.moveTo(20, 16); y.lineTo(5, 16); y.moveTo(9, 12); y.lineTo(5, 16); y.lineTo(9, 20);
        break;
    case Ikon::yenile:
        y.arcMoveTo(QRectF(4, 4, 16, 16), 60);
        y.arcTo(QRectF(4, 4, 16, 16), 60, 280);
        y.moveTo(16.5, 2.5); y.lineTo(16.2, 6.3); y.lineTo(20, 6.8);
        break;
    case Ikon::onay:
        y.moveTo(5, 12.5); y.lineTo(10, 17.5); y.lineTo(19.5, 7);
        break;
    case Ikon::okul:
        y.moveTo(2, 9); y.lineTo(12, 4); y.lineTo(22, 9); y.lineTo(12, 14); y.closeSubpath();
        y.moveTo(6, 11); y.lineTo(6, 16); y.quadTo(12, 20, 18, 16); y.lineTo(18, 11);
        y.moveTo(22, 9); y.lineTo(22, 15);
        break;
    case Ikon::kisi:
        y.addEllipse(QPointF(12, 8), 4, 4);
        y.moveTo(4, 20); y.cubicTo(4, 15, 8, 13.5, 12, 13.5); y.cubicTo(16, 13.5, 20, 15, 20, 20);
        break;
    case Ikon::kilit:
        y.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        y.moveTo(8, 10.5); y.lineTo(8, 7.5); y.cubicTo(8, 2.5, 16, 2.5, 16, 7.5); y.lineTo(16, 10.5);
        break;
    case Ikon::goz:
    case Ikon::gozKapali:
        y.moveTo(2, 12); y.cubicTo(5, 6, 19, 6, 22, 12); y.cubicTo(19, 18, 5, 18, 2, 12);
        y.addEllipse(QPointF(12, 12), 3, 3);
        if (ikon == Ikon::gozKapali) {
            y.moveTo(4, 4); y.lineTo(20, 20);
        }
        break;
    case Ikon::hata:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(12, 7.5); y.lineTo(12, 12.5);
        y.moveTo(12, 16.3); y.lineTo(12, 16.4);
        break;
    case Ikon::bilgi:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(12, 11); y.lineTo(12, 16.5);
        y.moveTo(12, 7.6); y.lineTo(12, 7.7);
        break;
    case Ikon::gizlilik:
        y.moveTo(12, 3); y.lineTo(19.5, 6); y.lineTo(19.5, 11); y.cubicTo(19.5, 16, 16, 19.5, 12, 21);
        y.cubicTo(8, 19.5, 4.5, 16, 4.5, 11); y.lineTo(4.5, 6); y.closeSubpath();
        y.moveTo(9, 12); y.lineTo(11.2, 14.2); y.lineTo(15.5, 9.8);
        break;
    case Ikon::saat:
        y.addEllipse(QPointF(12, 12), 9, 9);
        y.moveTo(12, 7); y.lineTo(12, 12); y.lineTo(15.5, 14);
        break;
    case Ikon::et:
        y.addEllipse(QPointF(12, 12), 3.6, 3.6);
        y.moveTo(15.6, 8.5); y.lineTo(15.6, 13.5); y.cubicTo(15.6, 16.5, 20, 16.5, 20, 12.5); y.lineTo(20, 12);
        y.cubicTo(20, 7, 16.5, 4, 12, 4); y.cubicTo(7.5, 4, 4, 7.5, 4, 12); y.cubicTo(4, 16.5, 7.5, 20, 12, 20);
        y.lineTo(15, 19.5);
        break;
    case Ikon::ay:
        y.moveTo(20, 14.5); y.cubicTo(15, 17, 7.5, 13.5, 9.5, 4); y.cubicTo(4.5, 5.5, 2.5, 12, 5.5, 16.5);
        y.cubicTo(9, 21.5, 17, 21, 20, 14.5);
        break;
    case Ikon::gunes:
        y.addEllipse(QPointF(12, 12), 4, 4);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            y.moveTo(12 + std::cos(a) * 7, 12 + std::sin(a) * 7);
            y.lineTo(12 + std::cos(a) * 9.5, 12 + std::sin(a) * 9.5);
        }
        break;
    case Ikon::anahtar:
        y.addEllipse(QPointF(7.5, 15.5), 4, 4);
        y.moveTo(10.5, 12.5); y.lineTo(20, 3);
        y.moveTo(16, 7); y.lineTo(19, 10);
        y.moveTo(13.5, 9.5); y.lineTo(15.5, 11.5);
        break;
    case Ikon::zar:
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        for (const QPointF &n : {QPointF(8.5, 8.5), QPointF(15.5, 8.5), QPointF(12, 12), QPointF(8.5, 15.5),
                                 QPointF(15.5, 15.5)}) {
            y.moveTo(n); y.lineTo(n + QPointF(0.1, 0));
        }
        break;
    case Ikon::kopyala:
        y.addRoundedRect(QRectF(8.5, 8.5, 11.5, 11.5), 2, 2);
        y.moveTo(15.5, 5.5); y.lineTo(15.5, 5); y.quadTo(15.5, 4, 14.5, 4); y.lineTo(5, 4); y.quadTo(4, 4, 4, 5);
        y.lineTo(4, 14.5); y.quadTo(4, 15.5, 5, 15.5); y.lineTo(5.5, 15.5);
        break;
    case Ikon::telefon:
        y.addRoundedRect(QRectF(6.5, 2.5, 11, 19), 2.5, 2.5);
        y.moveTo(11, 18.5); y.lineTo(13, 18.5);
        break;
    case Ikon::cop:
        y.moveTo(4, 6.5); y.lineTo(20, 6.5);
        y.moveTo(9, 6.5); y.lineTo(9, 4); y.lineTo(15, 4); y.lineTo(15, 6.5);
        y.moveTo(6, 6.5); y.lineTo(7, 20); y.lineTo(17, 20); y.lineTo(18, 6.5);
        y.moveTo(10, 10.5); y.lineTo(10, 16); y.moveTo(14, 10.5); y.lineTo(14, 16);
        break;
    case Ikon::arti:
        y.moveTo(12, 5); y.lineTo(12, 19); y.moveTo(5, 12); y.lineTo(19, 12);
        break;
    case Ikon::kisiEkle:
        y.addEllipse(QPointF(10, 8), 3.6, 3.6);
        y.moveTo(3, 20); y.cubicTo(3, 15.5, 6.5, 13.5, 10, 13.5); y.cubicTo(12, 13.5, 13.5, 14, 14.5, 15);
        y.moveTo(18.5, 13); y.lineTo(18.5, 20); y.moveTo(15, 16.5); y.lineTo(22, 16.5);
        break;
    case Ikon::kalem:
        y.moveTo(4, 20); y.lineTo(4.8, 15.8); y.lineTo(15.5, 5); y.lineTo(19, 8.5); y.lineTo(8.2, 19.2);
        y.closeSubpath();
        y.moveTo(13, 7.5); y.lineTo(16.5, 11);
        break;
    case Ikon::daha:
        for (double yy : {5.5, 12.0, 18.5}) {
            y.moveTo(12, yy); y.lineTo(12.1, yy);
        }
        break;
    case Ikon::yerImi:
        y.moveTo(6.5, 3.5); y.lineTo(17.5, 3.5); y.lineTo(17.5, 20.5); y.lineTo(12, 16); y.lineTo(6.5, 20.5);
        y.closeSubpath();
        break;
    case Ikon::semsiye:
        y.moveTo(3, 12); y.cubicTo(3, 4, 21, 4, 21, 12); y.closeSubpath();
        y.moveTo(12, 12); y.lineTo(12, 18.5); y.quadTo(12, 20.5, 10, 20.5); y.quadTo(8, 20.5, 8, 18.5);
        break;
    case Ikon::takvim:
        y.addRoundedRect(QRectF(3.5, 5, 17, 15.5), 2.5, 2.5);
        y.moveTo(3.5, 10); y.lineTo(20.5, 10);
        y.moveTo(8, 3); y.lineTo(8, 7); y.moveTo(16, 3); y.lineTo(16, 7);
        break;
    case Ikon::megafon:
        y.moveTo(4, 9.5); y.lineTo(9, 9.5); y.lineTo(17, 4.5); y.lineTo(17, 19.5); y.lineTo(9, 14.5);
        y.lineTo(4, 14.5); y.closeSubpath();
        y.moveTo(7, 14.5); y.lineTo(8.5, 20); y.lineTo(11, 20); y.lineTo(10, 15.5);
        y.moveTo(20, 10); y.lineTo(20, 14);
        break;
    case Ikon::makbuz:
        y.moveTo(5.5, 3); y.lineTo(18.5, 3); y.lineTo(18.5, 21); y.lineTo(16, 19.5); y.lineTo(13.5, 21);
        y.lineTo(10.5, 19.5); y.lineTo(8, 21); y.lineTo(5.5, 19.5); y.closeSubpath();
        y.moveTo(9, 8); y.lineTo(15, 8); y.moveTo(9, 12); y.lineTo(15, 12);
        break;
    case Ikon::ara:
        y.addEllipse(QPointF(10.5, 10.5), 6, 6);
        y.moveTo(15, 15); y.lineTo(20, 20);
        break;
    case Ikon::yukle:
    case Ikon::indir:
        y.moveTo(4, 15); y.lineTo(4, 19); y.quadTo(4, 20, 5, 20); y.lineTo(19, 20); y.quadTo(20, 20, 20, 19);
        y.lineTo(20, 15);
        y.moveTo(12, 4); y.lineTo(12, 15);
        if (ikon == Ikon::yukle) {
            y.moveTo(7.5, 8.5); y.lineTo(12, 4); y.lineTo(16.5, 8.5);
        } else {
            y.moveTo(7.5, 10.5); y.lineTo(12, 15); y.lineTo(16.5, 10.5);
        }
        break;
    case Ikon::grup:
        y.addEllipse(QPointF(9, 8.5), 3.5, 3.5);
        y.moveTo(2.5, 19.5); y.cubicTo(2.5, 15, 6, 13.5, 9, 13.5); y.cubicTo(12, 13.5, 15.5, 15, 15.5, 19.5);
        y.moveTo(15.5, 5.5); y.cubicTo(19, 5.5, 19, 11.5, 15.5, 11.5);
        y.moveTo(18, 13.8); y.cubicTo(20.5, 14.5, 21.5, 16.5, 21.5, 19.5);
        break;
    case Ikon::kapat:
        y.moveTo(6, 6); y.lineTo(18, 18); y.moveTo(18, 6); y.lineTo(6, 18);
        break;
    case Ikon::kilitAcik:
        y.addRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
        y.moveTo(8, 10.5); y.lineTo(8, 7.5); y.cubicTo(8, 2.5, 15.5, 2.5, 16, 6.5);
        break;
    case Ikon::guc:
        y.moveTo(12, 3); y.lineTo(12, 11);
        y.arcMoveTo(QRectF(4, 5, 16, 16), 50);
        y.arcTo(QRectF(4, 5, 16, 16), 50, 260);
        break;
    case Ikon::bakim:
        y.moveTo(14.5, 3.5); y.cubicTo(11.5, 3.5, 10, 6.5, 11, 9); y.lineTo(4, 16); y.lineTo(4, 20);
        y.lineTo(8, 20); y.lineTo(15, 13); y.cubicTo(17.5, 14, 20.5, 12.5, 20.5, 9.5); y.lineTo(17.5, 12.5);
        y.lineTo(15, 11.5); y.lineTo(14, 9); y.lineTo(17, 6); y.closeSubpath();
        break;
    case Ikon::guncelleme:
        y.addRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
        y.moveTo(12, 7.5); y.lineTo(12, 15.5);
        y.moveTo(8.5, 12); y.lineTo(12, 15.5); y.lineTo(15.5, 12);
        break;
    case Ikon::baglantiKes:
        y.moveTo(10, 7); y.lineTo(12.5, 4.5); y.cubicTo(14.5, 2.5, 17.5, 2.5, 19.5, 4.5);
        y.cubicTo(21.5, 6.5, 21.5, 9.5, 19.5, 11.5); y.lineTo(17, 14);
        y.moveTo(14, 17); y.lineTo(11.5, 19.5); y.cubicTo(9.5, 21.5, 6.5, 21.5, 4.5, 19.5);
        y.cubicTo(2.5, 17.5, 2.5, 14.5, 4.5, 12.5); y.lineTo(7, 10);
        y.moveTo(3, 3); y.lineTo(21, 21);
        break;
    case Ikon::belge:
        y.moveTo(14, 3); y.lineTo(6, 3); y.quadTo(5, 3, 5, 4); y.lineTo(5, 20); y.quadTo(5, 21, 6, 21);
        y.lineTo(18, 21); y.quadTo(19, 21, 19, 20); y.lineTo(19, 8); y.closeSubpath();
        y.moveTo(14, 3); y.lineTo(14, 8); y.lineTo(19, 8);
        y.moveTo(8.5, 13); y.lineTo(15.5, 13); y.moveTo(8.5, 16.5); y.lineTo(13.5, 16.5);
        break;
    case Ikon::liste:
        for (double yy : {6.5, 12.0, 17.5}) {
            y.moveTo(4, yy); y.lineTo(4.1, yy);
            y.moveTo(8.5, yy); y.lineTo(20, yy);
        }
        break;
    case Ikon::baglanti:
        y.moveTo(10.5, 13.5); y.cubicTo(12, 15, 14.5, 15, 16, 13.5); y.lineTo(19, 10.5);
        y.cubicTo(20.7, 8.8, 20.7, 6.2, 19, 4.5); y.cubicTo(17.3, 2.8, 14.7, 2.8, 13, 4.5); y.lineTo(11.5, 6);
        y.moveTo(13.5, 10.5); y.cubicTo(12, 9, 9.5, 9, 8, 10.5); y.lineTo(5, 13.5);
        y.cubicTo(3.3, 15.2, 3.3, 17.8, 5, 19.5); y.cubicTo(6.7, 21.2, 9.3, 21.2, 11, 19.5); y.lineTo(12.5, 18);
        break;
    case Ikon::tablo:
        y.addRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        y.moveTo(3.5, 9.5); y.lineTo(20.5, 9.5);
        y.moveTo(3.5, 14.5); y.lineTo(20.5, 14.5);
        y.moveTo(9.5, 4.5); y.lineTo(9.5, 19.5);
        break;
    case Ikon::tahta:
        y.addRoundedRect(QRectF(3, 4, 18, 12), 1.5, 1.5);
        y.moveTo(12, 16); y.lineTo(12, 20); y.moveTo(8, 20); y.lineTo(16, 20);
        y.moveTo(6.5, 8); y.lineTo(12, 8); y.moveTo(6.5, 11.5); y.lineTo(15, 11.5);
        break;
    case Ikon::sagOk:
        y.moveTo(9, 5); y.lineTo(16, 12); y.lineTo(9, 19);
        break;
    case Ikon::solOk:
        y.moveTo(15, 5); y.lineTo(8, 12); y.lineTo(15, 19);
        break;
    case Ikon::yakinlas:
    case Ikon::uzaklas:
        y.addEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
        y.moveTo(15.5, 15.5); y.lineTo(20.5, 20.5);
        y.moveTo(7.5, 10.5); y.lineTo(13.5, 10.5);
        if (ikon == Ikon::yakinlas) {
            y.moveTo(10.5, 7.5); y.lineTo(10.5, 13.5);
        }
        break;
    case Ikon::sigdir:
        y.moveTo(4, 9); y.lineTo(4, 4); y.lineTo(9, 4);
        y.moveTo(15, 4); y.lineTo(20, 4); y.lineTo(20, 9);
        y.moveTo(20, 15); y.lineTo(20, 20); y.lineTo(15, 20);
        y.moveTo(9, 20); y.lineTo(4, 20); y.lineTo(4, 15);
        y.addRect(QRectF(8, 8, 8, 8));
        break;
    case Ikon::oynat:
        y.moveTo(7, 4.5); y.lineTo(19.5, 12); y.lineTo(7, 19.5); y.closeSubpath();
        break;
    case Ikon::duraklat:
        y.moveTo(8, 5); y.lineTo(8, 19); y.moveTo(16, 5); y.lineTo(16, 19);
        break;
    case Ikon::geri10:
    case Ikon::ileri10: {
        const bool ileri = ikon == Ikon::ileri10;
        y.arcMoveTo(QRectF(3, 3, 18, 18), ileri ? 60 : 120);
        y.arcTo(QRectF(3, 3, 18, 18), ileri ? 60 : 120, ileri ? -300 : 300);
        const double x = ileri ? 16.5 : 7.5;
        const double yon = ileri ? -1 : 1;
        y.moveTo(x + yon * 4, 2.5); y.lineTo(x, 4.2); y.lineTo(x + yon * 3, 7.5);
        y.moveTo(9, 10); y.lineTo(10, 9.5); y.lineTo(10, 15);
        y.addEllipse(QRectF(12.3, 9.5, 3.4, 5.5));
        break;
    }
    case Ikon::sesKapali:
    case Ikon::sesAz:
    case Ikon::sesCok:
        y.moveTo(3, 9.5); y.lineTo(7, 9.5); y.lineTo(12, 5); y.lineTo(12, 19); y.lineTo(7, 14.5);
        y.lineTo(3, 14.5); y.closeSubpath();
        if (ikon == Ikon::sesKapali) {
            y.moveTo(15.5, 9.5); y.lineTo(20.5, 14.5); y.moveTo(20.5, 9.5); y.lineTo(15.5, 14.5);
        } else {
            y.arcMoveTo(QRectF(9, 8, 8, 8), 45);
            y.arcTo(QRectF(9, 8, 8, 8), 45, -90);
            if (ikon == Ikon::sesCok) {
                y.arcMoveTo(QRectF(7.5, 4.5, 14, 15), 50);
                y.arcTo(QRectF(7.5, 4.5, 14, 15), 50, -100);
            }
        }
        break;
    case Ikon::dur:
        y.addRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    }
    p.drawPath(y);
    p.restore();
}

QPixmap cizimResmi(int boyut, qreal oran, const std::function<void(QPainter &, const QRectF &)> &ciz)
{
    QPixmap resim(QSize(boyut, boyut) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    ciz(p, QRectF(0, 0, boyut, boyut));
    return resim;
}

QPixmap ikonResmi(Ikon ikon, int boyut, const QColor &renk, qreal oran)
{
    return cizimResmi(boyut, oran, [&](QPainter &p, const QRectF &alan) { ikonCiz(p, ikon, alan, renk); });
}

QCoro::Task<int> pencereSonucu(QDialog *pencere)
{
    auto bekleyici = std::make_unique<ortak::ayrinti::PencereBekleyici>();
    ortak::ayrinti::PencereBekleyici *b = bekleyici.get();
    QObject::connect(pencere, &QDialog::finished, b, &ortak::ayrinti::PencereBekleyici::bitti);
    QObject::connect(pencere, &QObject::destroyed, b, [b] { Q_EMIT b->bitti(QDialog::Rejected); },
                     Qt::QueuedConnection);
    pencere->open();
    co_return co_await qCoro(b, &ortak::ayrinti::PencereBekleyici::bitti);
}

QCoro::Task<bool> sor(QWidget *baglam, const QString &baslik, const QString &metin, const QString &vazgec,
                      const QString &onay, std::optional<Ikon> ikon, std::optional<QColor> onayRengi, const QString &ek)
{
    QPointer<QDialog> pencere = new QDialog(baglam ? baglam->window() : nullptr);
    pencere->setObjectName(QStringLiteral("ortak_soru"));
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setWindowTitle(baslik);
    pencere->setMinimumWidth(420);
    auto *d = new QVBoxLayout(pencere);
    d->setContentsMargins(24, 24, 24, 18);
    d->setSpacing(14);
    const bool koyu = AppColors::dark(pencere);
    if (ikon) {
        auto *ikonEtiketi = new QLabel(pencere);
        ikonEtiketi->setPixmap(ikonResmi(*ikon, 28, AppTheme::renkler(koyu).vurguYazi));
        ikonEtiketi->setAlignment(Qt::AlignHCenter);
        d->addWidget(ikonEtiketi);
    }
    QLabel *b = duzEtiket(baslik, AppTheme::yazi(18, 700, -0.3), pencere);
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    if (ikon)
        b->setAlignment(Qt::AlignHCenter);
    d->addWidget(b);
    if (!metin.isEmpty()) {
        QLabel *m = duzEtiket(metin, AppTheme::yazi(14, 400), pencere);
        m->setObjectName(QStringLiteral("metin"));
        m->setWordWrap(true);
        renkVer(m, AppTheme::renkler(koyu).ikincilYazi);
        d->addWidget(m);
    }
    if (!ek.isEmpty()) {
        QLabel *e = duzEtiket(ek, AppTheme::yazi(12, 400), pencere);
        e->setObjectName(QStringLiteral("ek"));
        e->setWordWrap(true);
        renkVer(e, AppTheme::renkler(koyu).ikincilYazi);
        d->addWidget(e);
    }
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *hayir = new QPushButton(vazgec, pencere);
    hayir->setObjectName(QStringLiteral("vazgec"));
    hayir->setProperty("tur", QStringLiteral("metin"));
    auto *evet = new QPushButton(onay, pencere);
    evet->setObjectName(QStringLiteral("onay"));
    if (onayRengi)
        evet->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(onayRengi->name()));
    QObject::connect(hayir, &QPushButton::clicked, pencere, &QDialog::reject);
    QObject::connect(evet, &QPushButton::clicked, pencere, &QDialog::accept);
    dugmeler->addWidget(hayir);
    dugmeler->addWidget(evet);
    d->addLayout(dugmeler);
    evet->setDefault(true);
    const int sonuc = co_await pencereSonucu(pencere);
    co_return sonuc == QDialog::Accepted;
}

} // namespace ortak

// --- SifreAlani

SifreAlani::SifreAlani(const QString &etiket, QWidget *ebeveyn)
    : QLineEdit(ebeveyn)
{
    setPlaceholderText(etiket);
    setAccessibleName(etiket);
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    auto *kilit = addAction(QIcon(), QLineEdit::LeadingPosition);
    kilit->setObjectName(QStringLiteral("kilit"));
    kilit->setIcon(QIcon(ortak::ikonResmi(Ikon::kilit, 20, AppColors::secondaryText(this))));
    goster_ = addAction(QIcon(), QLineEdit::TrailingPosition);
    goster_->setObjectName(QStringLiteral("goster"));
    connect(goster_, &QAction::triggered, this, &SifreAlani::gosterGizle);
    eylemiGuncelle();
}

void SifreAlani::gosterGizle()
{
    gizli_ = !gizli_;
    setEchoMode(gizli_ ? QLineEdit::Password : QLineEdit::Normal);
    eylemiGuncelle();
}

void SifreAlani::eylemiGuncelle()
{
    const QColor renk = AppColors::secondaryText(this);
    goster_->setIcon(QIcon(ortak::ikonResmi(gizli_ ? Ikon::gozKapali : Ikon::goz, 20, renk)));
    goster_->setToolTip(gizli_ ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle"));
    goster_->setText(goster_->toolTip());
}

// --- UstBaslik

UstBaslik::UstBaslik(const QString &ust, const QString &baslik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(1);
    ust_ = duzEtiket(QString(), AppTheme::yazi(10.5, 800, 1.1), this);
    ust_->setObjectName(QStringLiteral("ust"));
    baslik_ = duzEtiket(QString(), AppTheme::yazi(19, 700, -0.3), this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    d->addWidget(ust_);
    d->addWidget(baslik_);
    setMetinler(ust, baslik);
    ortak::temaRengiVer(ust_, ortak::TemaRengi::vurguYazi);
}

void UstBaslik::setMetinler(const QString &ust, const QString &baslik)
{
    ust_->setText(excel_okuma::trBuyuk(ust));
    baslik_->setText(baslik);
}

// --- SectionLabel

SectionLabel::SectionLabel(const QString &metin, std::optional<Ikon> ikon, QWidget *sonEk, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ikon_(ikon)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    if (ikon_) {
        ikonEtiketi_ = new QLabel(this);
        d->addWidget(ikonEtiketi_);
    }
    metin_ = duzEtiket(excel_okuma::trBuyuk(metin), AppTheme::yazi(11.5, 700, 0.7), this);
    metin_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    d->addWidget(metin_, 1);
    if (sonEk)
        d->addWidget(sonEk);
    renkleriGuncelle();
    ortak::temaDegisince(this, [this] { renkleriGuncelle(); });
}

QString SectionLabel::metin() const
{
    return metin_->text();
}

void SectionLabel::setMetin(const QString &metin)
{
    metin_->setText(excel_okuma::trBuyuk(metin));
}

void SectionLabel::renkleriGuncelle()
{
    const QColor renk = AppColors::secondaryText(this);
    renkVer(metin_, renk);
    if (ikonEtiketi_)
        ikonEtiketi_->setPixmap(ortak::ikonResmi(*ikon_, 15, renk));
}

// --- BilgiKutusu

BilgiKutusu::BilgiKutusu(const QString &metin, const QColor &renk, Ikon ikon, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , renk_(renk)
    , ikon_(ikon)
{
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(10);
    ikonEtiketi_ = new QLabel(this);
    ikonEtiketi_->setAlignment(Qt::AlignTop);
    d->addWidget(ikonEtiketi_, 0, Qt::AlignTop);
    metin_ = duzEtiket(metin, AppTheme::yazi(13.5, 500), this);
    metin_->setObjectName(QStringLiteral("metin"));
    metin_->setWordWrap(true);
    metin_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->addWidget(metin_, 1);
    renkleriGuncelle();
    ortak::temaDegisince(this, [this] { renkleriGuncelle(); });
}

void BilgiKutusu::setMetin(const QString &metin)
{
    metin_->setText(metin);
}

QString BilgiKutusu::metin() const
{
    return metin_->text();
}

void BilgiKutusu::tiklanabilirYap()
{
    tiklanabilir_ = true;
    setCursor(Qt::PointingHandCursor);
    metin_->setTextInteractionFlags(Qt::NoTextInteraction);
    for (QLabel *l : {ikonEtiketi_, metin_})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BilgiKutusu::mousePressEvent(QMouseEvent *olay)
{
    if (tiklanabilir_ && olay->button() == Qt::LeftButton)
        olay->accept();
    else
        QWidget::mousePressEvent(olay);
}

void BilgiKutusu::mouseReleaseEvent(QMouseEvent *olay)
{
    if (tiklanabilir_ && olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        Q_EMIT tiklandi();
    else
        QWidget::mouseReleaseEvent(olay);
}

void BilgiKutusu::renkleriGuncelle()
{
    const QColor on = AppColors::onTint(this, renk_);
    renkVer(metin_, on);
    ikonEtiketi_->setPixmap(ortak::ikonResmi(ikon_, 19, on));
}

void BilgiKutusu::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    Kutu k;
    k.dolgu = AppColors::saydam(renk_, koyu ? 0.16 : 0.08);
    k.yaricap = 12;
    k.kenar = AppColors::saydam(renk_, koyu ? 0.40 : 0.25);
    k.kenarKalinligi = 1;
    QPainter p(this);
    k.ciz(p, QRectF(rect()));
}

// --- SoftChip

SoftChip::SoftChip(const QString &metin, const QColor &renk, std::optional<Ikon> ikon, double yaziBoyutu,
                   QWidget *ebeveyn)
    : SoftChip(metin, renk, ikonCizici(ikon), yaziBoyutu, ebeveyn)
{
}

SoftChip::SoftChip(const QString &metin, const QColor &renk, IkonCizici ikon, double yaziBoyutu, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , metin_(metin)
    , renk_(renk)
    , ikon_(std::move(ikon))
    , boyut_(yaziBoyutu)
{
    setAccessibleName(metin);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SoftChip::setMetin(const QString &metin, const QColor &renk)
{
    metin_ = metin;
    renk_ = renk;
    setAccessibleName(metin);
    updateGeometry();
    update();
}

QSize SoftChip::sizeHint() const
{
    return boyut(metin_, bool(ikon_), boyut_);
}

QSize SoftChip::minimumSizeHint() const
{
    return {sizeHint().height() * 2, sizeHint().height()};
}

QSize SoftChip::boyut(const QString &metin, bool ikonlu, double yaziBoyutu)
{
    // Rounded up from the exact advance: a width rounded down by a fraction
    // of a pixel would make the painter cut the last letters.
    const QFontMetricsF fm(AppTheme::yazi(yaziBoyutu, 700));
    const double ikonPayi = ikonlu ? yaziBoyutu + 1.5 + 4 : 0;
    return {int(std::ceil(18 + ikonPayi + fm.horizontalAdvance(metin))), qRound(fm.height() + 7)};
}

void SoftChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p, QRectF(rect()), metin_, renk_, AppColors::dark(this), ikon_, boyut_);
}

void SoftChip::ciz(QPainter &p, const QRectF &r, const QString &metin, const QColor &renk, bool koyu,
                   const IkonCizici &ikon, double yaziBoyutu)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk, koyu ? 0.16 : 0.11));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QColor on = AppColors::onTint(koyu, renk);
    double x = r.x() + 9;
    if (ikon) {
        const double ib = yaziBoyutu + 1.5;
        ikon(p, QRectF(x, r.y() + (r.height() - ib) / 2, ib, ib), on);
        x += ib + 4;
    }
    p.setFont(AppTheme::yazi(yaziBoyutu, 700));
    p.setPen(on);
    const QRectF metinAlani(x, r.y(), r.right() - x - 9, r.height());
    p.drawText(metinAlani, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip,
               QFontMetricsF(p.font()).elidedText(metin, Qt::ElideRight, metinAlani.width()));
    p.restore();
}

// --- SelectPill

SelectPill::SelectPill(const QString &etiket, const QColor &renk, bool secili, std::optional<Ikon> ikon,
                       QWidget *ebeveyn)
    : SelectPill(etiket, renk, secili, ikonCizici(ikon), ebeveyn)
{
}

SelectPill::SelectPill(const QString &etiket, const QColor &renk, bool secili, IkonCizici ikon, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , renk_(renk)
    , secili_(secili)
    , gecis_(secili ? 1 : 0)
    , ikon_(std::move(ikon))
    , animasyon_(new QVariantAnimation(this))
{
    setText(etiket);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::yazi(13, 700));
    animasyon_->setDuration(200);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        gecis_ = v.toDouble();
        update();
    });
}

void SelectPill::setSecili(bool secili)
{
    if (secili == secili_)
        return;
    secili_ = secili;
    animasyon_->stop();
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(secili ? 1.0 : 0.0);
    animasyon_->start();
}

QSize SelectPill::sizeHint() const
{
    const QFontMetrics fm(font());
    return {28 + (ikon_ ? 21 : 0) + fm.horizontalAdvance(text()), qRound(fm.height() * 1.2) + 18};
}

void SelectPill::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    const QColor dolgu = AppColors::karistir(r.yuksekYuzey, renk_, gecis_);
    const QColor kenar = AppColors::karistir(r.inceKenar, renk_, gecis_);
    const QColor on = AppColors::karistir(r.ikincilYazi, Qt::white, gecis_);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kenar, 1));
    p.setBrush(dolgu);
    p.drawRoundedRect(alan, alan.height() / 2, alan.height() / 2);
    double x = 14;
    if (ikon_) {
        ikon_(p, QRectF(x, (height() - 15) / 2.0, 15, 15), on);
        x += 21;
    }
    p.setPen(on);
    p.setFont(font());
    p.drawText(QRectF(x, 0, width() - x - 14, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- SoftButton

SoftButton::SoftButton(const QString &etiket, Ikon ikon, std::function<void()> eylem, const QColor &renk,
                       QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , renk_(renk)
    , ikon_(ikon)
{
    setText(etiket);
    setFont(AppTheme::yazi(13.5, 700));
    setCursor(Qt::PointingHandCursor);
    setEnabled(static_cast<bool>(eylem));
    if (eylem)
        connect(this, &QAbstractButton::clicked, this, [eylem = std::move(eylem)] { eylem(); });
}

QSize SoftButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return {32 + 18 + 8 + fm.horizontalAdvance(text()), 46};
}

void SoftButton::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const TemaRenkleri r = AppTheme::renkler(koyu);
    QColor zemin, on;
    if (isEnabled()) {
        zemin = AppColors::saydam(renk_, koyu ? 0.16 : 0.10);
        on = koyu ? AppColors::karistir(renk_, Qt::white, 0.35) : AppColors::karistir(renk_, Qt::black, 0.1);
        if (underMouse())
            zemin = AppColors::saydam(renk_, koyu ? 0.22 : 0.15);
    } else {
        zemin = r.inset;
        on = AppColors::saydam(r.ikincilYazi, 0.6);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    QFont f = font();
    const int serbest = width() - 32 - 26;
    QFontMetrics fm(f);
    while (fm.horizontalAdvance(text()) > serbest && f.pixelSize() > 8) {
        f.setPixelSize(f.pixelSize() - 1);
        fm = QFontMetrics(f);
    }
    const int icerik = 26 + fm.horizontalAdvance(text());
    const double x = std::max(16.0, (width() - icerik) / 2.0);
    ortak::ikonCiz(p, ikon_, QRectF(x, (height() - 18) / 2.0, 18, 18), on);
    p.setFont(f);
    p.setPen(on);
    p.drawText(QRectF(x + 26, 0, width() - x - 26, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- AnaButon

AnaButon::AnaButon(const QString &etiket, Ikon ikon, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , ikon_(ikon)
    , donus_(new QVariantAnimation(this))
{
    setText(etiket);
    setAccessibleName(etiket);
    setFont(AppTheme::yazi(15.5, 800, 0.3));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    donus_->setStartValue(0.0);
    donus_->setEndValue(1.0);
    donus_->setDuration(1000);
    donus_->setLoopCount(-1);
    connect(donus_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void AnaButon::setMesgul(bool mesgul)
{
    mesgul_ = mesgul;
    if (mesgul_)
        donus_->start();
    else
        donus_->stop();
    durumuGuncelle();
}

void AnaButon::setEtkin(bool etkin)
{
    etkin_ = etkin;
    durumuGuncelle();
}

void AnaButon::durumuGuncelle()
{
    setEnabled(etkin_ && !mesgul_);
    update();
}

QSize AnaButon::sizeHint() const
{
    const QFontMetrics fm(font());
    return {48 + 28 + fm.horizontalAdvance(text()), 52};
}

void AnaButon::paintEvent(QPaintEvent *)
{
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    QColor zemin = r.vurguDolgu;
    QColor on = Qt::white;
    if (!isEnabled()) {
        zemin = r.inset;
        on = r.ikincilYazi;
    } else if (isDown()) {
        zemin = zemin.darker(110);
    } else if (underMouse() || hasFocus()) {
        zemin = zemin.lighter(108);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const QFontMetrics fm(font());
    const int icerik = 20 + 10 + fm.horizontalAdvance(text());
    const double x = (width() - icerik) / 2.0;
    const QRectF ikonAlani(x, (height() - 20) / 2.0, 20, 20);
    if (mesgul_) {
        const double a = donus_->currentValue().toDouble();
        p.setPen(QPen(on, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(ikonAlani.adjusted(1.2, 1.2, -1.2, -1.2), int(-a * 360 * 16), 270 * 16);
    } else {
        ortak::ikonCiz(p, ikon_, ikonAlani, on);
    }
    p.setFont(font());
    p.setPen(on);
    p.drawText(QRectF(x + 30, 0, width() - x - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// --- CircleCheck

CircleCheck::CircleCheck(bool isaretli, std::function<void(bool)> degisti, const QColor &renk, int boyut, Ikon ikon,
                         const QString &etiket, QWidget *ebeveyn)
    : QAbstractButton(ebeveyn)
    , isaretli_(isaretli)
    , renk_(renk)
    , boyut_(boyut)
    , ikon_(ikon)
    , gecis_(isaretli ? 1 : 0)
    , animasyon_(new QVariantAnimation(this))
{
    setAccessibleName(etiket);
    setCheckable(true);
    setChecked(isaretli);
    setCursor(Qt::PointingHandCursor);
    animasyon_->setDuration(220);
    connect(animasyon_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        gecis_ = v.toDouble();
        update();
    });
    // The owner decides the state: a press only reports the wish.
    connect(this, &QAbstractButton::clicked, this, [this, degisti = std::move(degisti)] {
        setChecked(isaretli_);
        if (degisti)
            degisti(!isaretli_);
    });
}

void CircleCheck::setIsaretli(bool isaretli)
{
    if (isaretli == isaretli_)
        return;
    isaretli_ = isaretli;
    setChecked(isaretli);
    animasyon_->stop();
    animasyon_->setStartValue(gecis_);
    animasyon_->setEndValue(isaretli ? 1.0 : 0.0);
    animasyon_->start();
}

QSize CircleCheck::sizeHint() const
{
    return {boyut_ + 12, boyut_ + 8};
}

void CircleCheck::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    const double t = gecis_;
    // Ease-out cubic for the fill, ease-out back for the tick.
    const double dolguT = 1 - std::pow(1 - t, 3);
    const double c1 = 1.70158, c3 = c1 + 1;
    const double tikT = t <= 0 ? 0 : 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF daire((width() - boyut_) / 2.0, (height() - boyut_) / 2.0, boyut_, boyut_);
    const QColor bosDolgu = AppColors::saydam(renk_, koyu ? 0.14 : 0.09);
    const QColor bosKenar = AppColors::saydam(renk_, koyu ? 0.35 : 0.28);
    p.setBrush(AppColors::karistir(bosDolgu, renk_, dolguT));
    p.setPen(QPen(AppColors::karistir(bosKenar, renk_, dolguT), 1.4));
    p.drawEllipse(daire.adjusted(0.7, 0.7, -0.7, -0.7));
    const double saatOpak = std::max(0.0, 1 - t * 220 / 150);
    if (saatOpak > 0) {
        const double b = boyut_ * 0.48;
        ortak::ikonCiz(p, ikon_, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       AppColors::saydam(renk_, (koyu ? 0.6 : 0.5) * saatOpak));
    }
    if (tikT > 0) {
        const double b = boyut_ * 0.6 * tikT;
        ortak::ikonCiz(p, Ikon::onay, QRectF(daire.center().x() - b / 2, daire.center().y() - b / 2, b, b),
                       Qt::white);
    }
}

// --- IconTile

IconTile::IconTile(Ikon ikon, const QColor &renk, int boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ikon_(ikon)
    , renk_(renk)
    , boyut_(boyut)
{
    setFixedSize(boyut, boyut);
}

void IconTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ciz(p, QPointF(0, 0), ikon_, renk_, boyut_, AppColors::dark(this));
}

void IconTile::ciz(QPainter &p, const QPointF &konum, Ikon ikon, const QColor &renk, int boyut, bool koyu)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(konum);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk, koyu ? 0.18 : 0.11));
    p.drawRoundedRect(QRectF(0, 0, boyut, boyut), 0.28 * boyut, 0.28 * boyut);
    const double b = 0.52 * boyut;
    ortak::ikonCiz(p, ikon, QRectF((boyut - b) / 2, (boyut - b) / 2, b, b), AppColors::onTint(koyu, renk));
    p.restore();
}

// --- ProgressLine

ProgressLine::ProgressLine(double deger, const QColor &renk, int yukseklik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , deger_(sinirla(deger))
    , renk_(renk)
    , yukseklik_(yukseklik)
{
    setFixedHeight(yukseklik);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double ProgressLine::sinirla(double deger)
{
    if (std::isnan(deger))
        return 0;
    return std::clamp(deger, 0.0, 1.0);
}

void ProgressLine::setDeger(double deger)
{
    deger_ = sinirla(deger);
    update();
}

void ProgressLine::paintEvent(QPaintEvent *)
{
    const bool koyu = AppColors::dark(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::saydam(renk_, koyu ? 0.18 : 0.12));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    if (deger_ > 0) {
        p.setBrush(renk_);
        p.drawRoundedRect(QRectF(0, 0, width() * deger_, height()), 8, 8);
    }
}

// --- Ikon3B

namespace ikon3b {

QString ad(Ikon3B deger)
{
    switch (deger) {
    case Ikon3B::dersProgrami: return QStringLiteral("dersProgrami");
    case Ikon3B::kiyafet: return QStringLiteral("kiyafet");
    case Ikon3B::mesem: return QStringLiteral("mesem");
    case Ikon3B::nobet: return QStringLiteral("nobet");
    case Ikon3B::pansiyon: return QStringLiteral("pansiyon");
    case Ikon3B::pansiyonNobet: return QStringLiteral("pansiyonNobet");
    case Ikon3B::raporlar: return QStringLiteral("raporlar");
    case Ikon3B::sinav: return QStringLiteral("sinav");
    case Ikon3B::tahta: return QStringLiteral("tahta");
    case Ikon3B::tasimali: return QStringLiteral("tasimali");
    case Ikon3B::yemekhane: return QStringLiteral("yemekhane");
    case Ikon3B::yonetim: return QStringLiteral("yonetim");
    }
    return {};
}

QString dosya(Ikon3B deger)
{
    QString sonuc;
    for (const QChar c : ad(deger)) {
        if (c >= u'A' && c <= u'Z') {
            sonuc += u'_';
            sonuc += QChar(c.unicode() - u'A' + u'a');
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

} // namespace ikon3b

Ikon3BResmi::Ikon3BResmi(Ikon3B deger, int boyut, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , boyut_(boyut)
{
    setFixedSize(boyut, boyut);
    setDeger(deger);
}

void Ikon3BResmi::setDeger(Ikon3B deger)
{
    // While a picture cannot be had, the previous one stays.
    QPixmap yeni(QStringLiteral(":/assets/ikonlar/") + ikon3b::dosya(deger) + QStringLiteral(".png"));
    if (!yeni.isNull())
        resim_ = yeni;
    update();
}

void Ikon3BResmi::paintEvent(QPaintEvent *)
{
    if (resim_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, boyut_, boyut_), resim_);
}

// --- Kart

Kart::Kart(QWidget *ebeveyn, double yaricap, int icBosluk)
    : QWidget(ebeveyn)
    , yaricap_(yaricap)
    , duzen_(new QVBoxLayout(this))
{
    duzen_->setContentsMargins(icBosluk, icBosluk, icBosluk, icBosluk);
    duzen_->setSpacing(14);
}

void Kart::setKenarRengi(std::optional<QColor> renk)
{
    kenar_ = std::move(renk);
    update();
}

void Kart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    AppDecor::card(this, yaricap_, kenar_).ciz(p, QRectF(rect()));
}

// --- FormGovdesi

FormGovdesi::FormGovdesi(bool usteHizali, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , kaydirma_(new QScrollArea(this))
{
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kaydirma_);
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *icerik = new QWidget;
    kaydirma_->viewport()->setAutoFillBackground(false);
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(20, usteHizali ? 40 : 24, 20, 24);
    auto *sutunKutusu = new QWidget(icerik);
    sutunKutusu->setMaximumWidth(420);
    sutunKutusu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sutun_ = new QVBoxLayout(sutunKutusu);
    sutun_->setContentsMargins(0, 0, 0, 0);
    sutun_->setSpacing(0);
    yatay->addStretch(1);
    yatay->addWidget(sutunKutusu, 100, usteHizali ? Qt::AlignTop : Qt::AlignVCenter);
    yatay->addStretch(1);
    kaydirma_->setWidget(icerik);
    // setWidget fills the content's background; the page shows through.
    icerik->setAutoFillBackground(false);
}

void FormGovdesi::ekle(QWidget *w)
{
    sutun_->addWidget(w);
}

void FormGovdesi::ekle(QLayout *l)
{
    sutun_->addLayout(l);
}

void FormGovdesi::boslukEkle(int piksel)
{
    sutun_->addSpacing(piksel);
}

// --- MarkaZemini

namespace isik {

void ciz(QPainter &p, const QPointF &merkez, double cap, const QColor &renk)
{
    QRadialGradient g(merkez, cap / 2);
    g.setColorAt(0, renk);
    g.setColorAt(1, AppColors::saydam(renk, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(merkez, cap / 2, cap / 2);
}

} // namespace isik

MarkaZemini::MarkaZemini(QWidget *cocuk, int bantYuksekligi, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , bant_(bantYuksekligi)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(cocuk);
}

void MarkaZemini::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bant;
    const double w = width(), h = bant_, r = 40;
    bant.moveTo(0, 0);
    bant.lineTo(w, 0);
    bant.lineTo(w, h - r);
    bant.quadTo(w, h, w - r, h);
    bant.lineTo(r, h);
    bant.quadTo(0, h, 0, h - r);
    bant.closeSubpath();
    p.setClipPath(bant);
    p.fillPath(bant, QColor::fromRgba(AppTheme::lacivert));
    isik::ciz(p, QPointF(-120 + 170, -140 + 170), 340, AppColors::saydam(QColor::fromRgba(AppTheme::markaVurgusu), 0.35));
    isik::ciz(p, QPointF(w + 100 - 150, h + 160 - 150), 300, AppColors::saydam(QColor::fromRgba(0xFF3B5BA5), 0.35));
}

// --- MarkaBasligi

namespace {

// The program logo in its rounded box with a warm glow beneath.
class ProgramLogosu : public QWidget
{
public:
    explicit ProgramLogosu(QWidget *ebeveyn)
        : QWidget(ebeveyn)
        , resim_(QStringLiteral(":/assets/logo.png"))
    {
        setFixedSize(80 + 2 * pay, 80 + 2 * pay);
        setAccessibleName(QStringLiteral("Kavrola"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF kutu(pay, pay, 80, 80);
        for (int i = 14; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppColors::saydam(QColor::fromRgba(AppTheme::markaVurgusu), 0.28 / 14.0 * (15 - i) / 7.5));
            const double b = i * 1.3 - 4;
            p.drawRoundedRect(kutu.translated(0, 10).adjusted(-b, -b, b, b), 22 + b, 22 + b);
        }
        QPainterPath yol;
        yol.addRoundedRect(kutu, 22, 22);
        p.setClipPath(yol);
        p.drawPixmap(kutu.toRect(), resim_);
    }

private:
    static constexpr int pay = 16;
    QPixmap resim_;
};

} // namespace

MarkaBasligi::MarkaBasligi(const QString &altBaslik, QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addWidget(new ProgramLogosu(this), 0, Qt::AlignHCenter);
    d->addSpacing(18 - 16);
    QLabel *ad = duzEtiket(QStringLiteral("Kavrola"), AppTheme::yazi(26, 800, -0.7), this);
    renkVer(ad, Qt::white);
    d->addWidget(ad, 0, Qt::AlignHCenter);
    d->addSpacing(4);
    alt_ = duzEtiket(altBaslik, AppTheme::yazi(14, 500), this);
    alt_->setObjectName(QStringLiteral("altBaslik"));
    alt_->setAlignment(Qt::AlignHCenter);
    alt_->setWordWrap(true);
    renkVer(alt_, AppColors::saydam(Qt::white, 0.7));
    d->addWidget(alt_);
}

void MarkaBasligi::setAltBaslik(const QString &altBaslik)
{
    alt_->setText(altBaslik);
}

QString MarkaBasligi::altBaslik() const
{
    return alt_->text();
}

// --- TelifSatiri

TelifSatiri::TelifSatiri(QWidget *ebeveyn)
    : QWidget(ebeveyn)
{
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    d->addWidget(new ZelvaniLogosu(36, AppColors::saydam(Qt::white, 0.9), this), 0, Qt::AlignLeft);
    const QColor soluk = AppColors::saydam(Qt::white, 0.6);
    yil_ = duzEtiket(QStringLiteral("© ") + QString::number(QDate::currentDate().year()), AppTheme::yazi(11, 500), this);
    yil_->setObjectName(QStringLiteral("yil"));
    renkVer(yil_, soluk);
    d->addWidget(yil_);
    if (!kavrola::main::programSurumu.isEmpty()) {
        surum_ = duzEtiket(QStringLiteral("Sürüm ") + kavrola::main::programSurumu, AppTheme::yazi(11, 500), this);
        surum_->setObjectName(QStringLiteral("surum"));
        renkVer(surum_, soluk);
        d->addWidget(surum_);
    }
}

QString TelifSatiri::yilMetni() const
{
    return yil_->text();
}

QString TelifSatiri::surumMetni() const
{
    return surum_ ? surum_->text() : QString();
}
