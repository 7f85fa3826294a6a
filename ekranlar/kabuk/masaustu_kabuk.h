#pragma once

#include "bilesenler/bolum_ikonlari.h"
#include "bilesenler/bolum_yigini.h"
#include "cekirdek/ortak/modeller.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class KenarCubugu;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class QToolButton;
class QVariantAnimation;

// One section of the desktop shell.
struct Bolum
{
    QString anahtar;
    QString baslik;
    BolumIkonu ikon;
    // Makes the section's first screen.
    std::function<QWidget *()> ilkEkran;
    // Shown only while the school's modules contain it.
    std::optional<QString> modul;
    // Shown only to administrators when set.
    std::optional<bool> yoneticilereOzel;
    // The sidebar's heading above this section.
    std::optional<QString> grupBasligi;
};

namespace masaustu_kabuk {

// The thirteen sections in their fixed order.
const QList<Bolum> &bolumler();
// The sections shown for a profile, in order.
QList<Bolum> gorunenBolumler(const Profil &profil);
// Up to two initials of a full name, in ordinary (not Turkish) capitals.
QString basHarfler(const QString &adSoyad);

} // namespace masaustu_kabuk

// The desktop shell: the sidebar on the left and the page of the selected
// section. Each visited section keeps its own stack while others are shown.
class MasaustuKabuk : public QWidget, public BolumSecici
{
    Q_OBJECT
public:
    explicit MasaustuKabuk(QWidget *ebeveyn = nullptr);

    // Switches the shell that holds `yer` to a section; false when `yer` is
    // in no shell.
    static bool bolumAc(const QWidget *yer, const QString &anahtar);

    // Chooses a section: the one shown goes back to its first screen; for
    // another, what holds unsaved work in the one shown asks first.
    void sec(const QString &anahtar);
    void bolumSec(const QString &anahtar) override { sec(anahtar); }
    // Asks, then signs out.
    QCoro::Task<> cikis();

    QString seciliAnahtar() const { return secili_; }
    const QSet<QString> &ziyaretEdilenler() const { return ziyaretEdilen_; }
    // The stack of a section, while it is built.
    BolumYigini *yigin(const QString &anahtar) const { return yiginlar_.value(anahtar); }
    KenarCubugu *kenarCubugu() const { return kenar_; }

private:
    void insa();
    // Leaves the section shown for another, asking first about its unsaved
    // work.
    QCoro::Task<> gec(QString anahtar);
    void hesapSecildi(const QString &deger);

    QString secili_ = QStringLiteral("ana");
    QSet<QString> ziyaretEdilen_{QStringLiteral("ana")};
    bool birakiliyor_ = false;
    QMap<QString, QPointer<BolumYigini>> yiginlar_;
    QStackedLayout *kok_;
    QWidget *yukleniyor_;
    QWidget *calisma_;
    KenarCubugu *kenar_;
    QStackedWidget *sayfalar_;
};

// One sidebar row: accent bar, icon and title; the selected row is
// highlighted and bold.
class KenarOgesi : public QAbstractButton
{
    Q_OBJECT
public:
    KenarOgesi(const Bolum &bolum, bool secili, QWidget *ebeveyn = nullptr);
    QString anahtar() const { return anahtar_; }
    bool secili() const { return secili_; }
    void setSecili(bool secili);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString anahtar_;
    BolumIkonu ikon_;
    bool secili_;
    double cubuk_;
    QVariantAnimation *animasyon_;
};

// The dark sidebar: header, the shown sections, the user row with the
// account menu, refresh and theme buttons, and the credit line.
class KenarCubugu : public QWidget
{
    Q_OBJECT
public:
    explicit KenarCubugu(QWidget *ebeveyn = nullptr);

    void guncelle(const QList<Bolum> &bolumler, const QString &secili, const Profil &profil);

    QList<KenarOgesi *> ogeler() const;
    QStringList grupBasliklari() const;
    QMenu *hesapMenusu() const { return menu_; }
    QToolButton *hesapDugmesi() const { return hesap_; }
    QPushButton *yenileDugmesi() const { return yenile_; }
    QPushButton *temaDugmesi() const { return tema_; }
    QString okulBasligi() const;
    QString kullaniciAdi() const;
    QString basHarfler() const;

Q_SIGNALS:
    void secildi(const QString &anahtar);
    void hesapSecildi(const QString &deger);

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    void temaDugmesiniGuncelle();

    QLabel *okul_;
    QWidget *liste_;
    QLabel *rozet_;
    QLabel *ad_;
    QToolButton *hesap_;
    QMenu *menu_;
    QPushButton *yenile_;
    QPushButton *tema_;
    QList<Bolum> gosterilen_;
    QString secili_;
};
