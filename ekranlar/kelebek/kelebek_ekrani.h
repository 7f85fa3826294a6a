#pragma once

// "Kelebek Sınav": the exam-seating section. It keeps the one copy of the
// setup that its three tabs share: the exams, the rooms and the settings.

#include "bilesenler/yonlendirme.h"
#include "cekirdek/kelebek/kelebek_kurulum.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AyarlarSekmesi;
class BilgiKutusu;
class QLabel;
class QStackedLayout;
class QTabBar;
class QVBoxLayout;
class SalonlarSekmesi;
class SinavlarSekmesi;
class Tazelenir;
class TembelListe;
class UstBaslik;

class KelebekEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit KelebekEkrani(QWidget *ebeveyn = nullptr);

    // Loads the setup; an answer older than a newer load or an update is
    // dropped, a failure keeps what is shown and records its text.
    QCoro::Task<> yukle();
    // Takes an answer that carries the whole setup at once; raises when it
    // cannot be read.
    void guncelle(const Json &yanit);

    const std::optional<KelebekVeri> &veri() const { return veri_; }
    const std::optional<QString> &hata() const { return hata_; }
    int yuklemeNo() const { return yuklemeNo_; }
    QTabBar *sekmeler() const { return sekmeler_; }
    SinavlarSekmesi *sinavlar() const { return sinavlar_; }
    SalonlarSekmesi *salonlar() const;
    AyarlarSekmesi *ayarlar() const;
    QList<YonlendirmeAdimi> yonlendirmeAdimlari() const;

private:
    void goster();
    void sekmeyiGoster(int sira);
    void basligiGuncelle();

    int yuklemeNo_ = 0;
    std::optional<KelebekVeri> veri_;
    std::optional<QString> hata_;
    YonlendirmeHedefi sekmeHedefi_;
    YonlendirmeHedefi yeniHedefi_;
    UstBaslik *baslik_;
    QTabBar *sekmeler_;
    QStackedLayout *govde_;
    BilgiKutusu *hataKutusu_;
    QStackedLayout *sekmeYigini_;
    SinavlarSekmesi *sinavlar_;
    QPointer<SalonlarSekmesi> salonlar_;
    QPointer<AyarlarSekmesi> ayarlar_;
    QWidget *ayarlarYeri_;
    YonlendirmeAlani *yonlendirme_;
    Tazelenir *tazelenir_;
};

// The exams tab: the upcoming sessions, then the past ones, each a card
// that opens the session screen; new and copied sessions through the form.
class SinavlarSekmesi : public QWidget
{
    Q_OBJECT
public:
    SinavlarSekmesi(KelebekEkrani *ekran, YonlendirmeHedefi *yeniHedefi, QWidget *ebeveyn = nullptr);

    void kur(const KelebekVeri &veri);
    void ac(const QString &id);
    QCoro::Task<> yeni();
    QCoro::Task<> kopyala(QString id);

private:
    // The head of the tab and the heading of the past sessions, for whether
    // there are rooms, upcoming and past sessions.
    void basiKur(bool salonYok, const kelebek_ekrani::SinavListesi &l);

    KelebekEkrani *ekran_;
    YonlendirmeHedefi *yeniHedefi_;
    // What the head was built for; -1 before the first build.
    int basDurumu_ = -1;
    // What is rebuilt on every load: the head of the tab, and the heading
    // of the past sessions.
    QVBoxLayout *ust_;
    QVBoxLayout *gecmisBasi_;
    // The sessions may run to any number, the past ones gather year after
    // year: their cards are built as the list scrolls, and a load refreshes
    // the built ones in place.
    TembelListe *yaklasan_;
    TembelListe *gecmis_;
};

// One session's card: name and status, day and time, classes and counts.
class OturumKarti : public QWidget
{
    Q_OBJECT
public:
    OturumKarti(const KelebekOturumOzeti &oturum, std::function<void()> ac, std::function<void()> kopyala,
                QWidget *ebeveyn = nullptr);
    QString kimlik() const { return kimlik_; }

protected:
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void paintEvent(QPaintEvent *olay) override;
    void resizeEvent(QResizeEvent *olay) override;

private:
    QString kimlik_;
    std::function<void()> ac_;
    QLabel *ayrinti_;
    QString ayrintiMetni_;
};

// A small bold label on a pale tint of its colour, in a pill.
class Etiket : public QWidget
{
    Q_OBJECT
public:
    Etiket(const QString &metin, const QColor &renk, QWidget *ebeveyn = nullptr);
    QString metin() const { return metin_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    QString metin_;
    QColor renk_;
};
