#pragma once

// The MESEM section's screen "MESEM Yoklama": five tabs that keep their
// state while another is shown, the first of them the lessons of a chosen
// day with their attendance state; with the day bar the decision tab and the
// report screen use as well, and the lesson card.

#include "bilesenler/cipler.h"
#include "bilesenler/yonlendirme.h"
#include "cekirdek/mesem/mesem_modeli.h"
#include "ekranlar/mesem/mesem_ortak.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class Tazelenir;
class UstBaslik;

// The day bar: previous day, the day shown (a tap opens the date picker),
// next day, and "Bugün" while an earlier day is shown.
class MesemTarihCubugu : public QWidget
{
    Q_OBJECT
public:
    explicit MesemTarihCubugu(std::function<void(QDateTime)> degisti, QWidget *ebeveyn = nullptr);

    void ayarla(const QDateTime &gun, const QDateTime &bugun);
    // Opens the date picker; a picked day goes to the change function.
    QCoro::Task<> tarihSec();

    QToolButton *oncekiDugmesi() const { return onceki_; }
    QToolButton *sonrakiDugmesi() const { return sonraki_; }
    QPushButton *tarihDugmesi() const { return tarih_; }
    QPushButton *bugunDugmesi() const { return bugunDugmesi_; }

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    std::function<void(QDateTime)> degisti_;
    QDateTime gun_;
    QDateTime bugun_;
    QToolButton *onceki_;
    QPushButton *tarih_;
    QToolButton *sonraki_;
    QPushButton *bugunDugmesi_;
};

// A tab that shows one day: the day bar over a body read from the server for
// the chosen day, with the error view and its retry. Loads are numbered so
// that an answer for a day no longer shown is dropped; a quiet reload keeps
// what is shown when it fails.
class MesemGunluSekme : public QWidget
{
    Q_OBJECT
public:
    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> tazele() { return yukle(true); }
    // The day bar's change: no day after today.
    void gunDegis(const QDateTime &gun);

    const QDateTime &gun() const { return gun_; }
    const QDateTime &bugun() const { return bugun_; }
    const std::optional<QString> &hata() const { return hata_; }
    MesemTarihCubugu *tarihCubugu() const { return cubuk_; }
    Tazelenir *tazelenir() const { return tazelenir_; }
    // The texts under the day bar, top to bottom, for tests.
    QStringList metinler() const;

protected:
    // The list and the day bar; the subclass adds its own lines under the
    // bar and then calls `icerikKur`.
    MesemGunluSekme(const QString &ad, QWidget *ebeveyn);
    // The body under the subclass's lines; starts the first load.
    void icerikKur();
    // Sets the day bar and empties the body; none when the error view took it.
    QVBoxLayout *govdeyiBosalt();

    virtual void insa() = 0;
    virtual QString yol() const = 0;
    // Keeps the answer for the day and gives the server's today.
    virtual QDateTime cevapAl(const Json &cevap) = 0;
    virtual bool yuklu() const = 0;
    virtual void birak() = 0;

    bool eventFilter(QObject *nesne, QEvent *olay) override;

    MesemListesi *liste_;
    QWidget *icerik_ = nullptr;

private:
    QDateTime gun_;
    QDateTime bugun_;
    std::optional<QString> hata_;
    quint64 yuklemeNo_ = 0;
    Tazelenir *tazelenir_ = nullptr;
    QWidget *cubukYeri_;
    MesemTarihCubugu *cubuk_;
};

// A lesson hour of the day: hour badge, name, classes and teacher, and its
// attendance state.
class DersKarti : public TiklanirKart
{
    Q_OBJECT
public:
    DersKarti(const MesemDersi &ders, std::function<void()> dokununca, QWidget *ebeveyn = nullptr);
    const MesemDersi &ders() const { return ders_; }
    QString durumMetni() const;

private:
    MesemDersi ders_;
};

// "Günün dersleri".
class MesemGunSekmesi : public MesemGunluSekme
{
    Q_OBJECT
public:
    explicit MesemGunSekmesi(QWidget *ebeveyn = nullptr);

    // Opens the lesson's attendance sheet; reloads after a save.
    QCoro::Task<> ac(MesemDersi ders);

    const std::optional<MesemGunu> &gunu() const { return gunu_; }
    bool yalnizBekleyen() const { return yalnizBekleyen_; }
    void setYalnizBekleyen(bool deger);
    QList<DersKarti *> kartlar() const;
    SelectPill *suzgec() const { return suzgec_; }

protected:
    void insa() override;
    QString yol() const override;
    QDateTime cevapAl(const Json &cevap) override;
    bool yuklu() const override { return gunu_.has_value(); }
    void birak() override { gunu_.reset(); }

private:
    std::optional<MesemGunu> gunu_;
    // The answer the day was read from, and what the tab shows now.
    QByteArray cevapMetni_;
    QByteArray cizilen_;
    bool yalnizBekleyen_ = false;
    QPointer<SelectPill> suzgec_;
};

class MesemEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit MesemEkrani(QWidget *ebeveyn = nullptr);

    // From this width on the tabs share it; below it the bar scrolls.
    static constexpr int dar = 640;

    QTabBar *sekmeler() const { return sekmeler_; }
    // The page of a tab, made the first time it is shown.
    QWidget *sekme(int i);
    template <typename T>
    T *sekme(int i)
    {
        return qobject_cast<T *>(sekme(i));
    }
    QList<YonlendirmeAdimi> adimlar() const;
    YonlendirmeAlani *yonlendirme() const { return tur_; }

protected:
    void resizeEvent(QResizeEvent *olay) override;

private:
    void goster(int i);

    YonlendirmeHedefi sekmeHedefi_;
    UstBaslik *baslik_;
    QTabBar *sekmeler_;
    QStackedWidget *sayfalar_;
    QList<QPointer<QWidget>> yapilan_;
    YonlendirmeAlani *tur_;
};
