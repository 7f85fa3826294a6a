#pragma once

// The announcements tab: write one to everyone or to chosen accounts, see who
// read the ones sent, withdraw one.

#include "bilesenler/dugmeler.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/tek_seferlik.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

class AkisDuzeni;
class BosYerler;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class BolumluSecim;
class SelectPill;
class Tazelenir;
class TembelListe;

// One sent announcement: time, author and recipients, the read count, the
// text, the names that have not read it and "Geri çek".
class GonderilenKart : public Kart
{
    Q_OBJECT
public:
    GonderilenKart(const nlohmann::ordered_json &duyuru, std::function<void()> geriCek, QWidget *ebeveyn = nullptr);

    QString baslikSatiri() const { return baslik_; }
    QString okumaEtiketi() const { return okuma_; }
    QPushButton *geriCekDugmesi() const { return geriCek_; }
    // "Okumayanlar (n)", which opens the names; none when all have read it.
    QToolButton *okumayanlarDugmesi() const { return okumayanlar_; }
    bool geriCekildi() const { return geriCekildi_; }

    // Integers of the announcement; anything else counts as 0.
    static qint64 sayi(const nlohmann::ordered_json &duyuru, const char *anahtar);
    // The header line: time, author and recipients.
    static QString baslik(const nlohmann::ordered_json &duyuru);

private:
    QString baslik_;
    QString okuma_;
    bool geriCekildi_;
    QPushButton *geriCek_ = nullptr;
    QToolButton *okumayanlar_ = nullptr;
};

class DuyuruYonetimiSekmesi : public QWidget
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit DuyuruYonetimiSekmesi(QWidget *ebeveyn = nullptr);

    static constexpr int enUzunMetin = 1000;

    QPlainTextEdit *metinAlani() const { return metin_; }
    BolumluSecim *hedef() const { return hedef_; }
    AnaButon *gonderDugmesi() const { return gonder_; }
    // The chips shown: the accounts the search finds, up to the bound.
    QList<QAbstractButton *> alicilar() const;
    // The cards built so far: the list builds them as it scrolls.
    QList<GonderilenKart *> kartlar() const;
    const std::optional<QList<Json>> &gonderilenler() const { return gonderilenler_; }
    const std::optional<QString> &hata() const { return hata_; }
    QString durumMetni() const;
    Tazelenir *tazelenir() const { return tazelenir_; }

    bool gonderilebilir() const;
    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> kullanicilariYukle();
    QCoro::Task<> gonder();
    QCoro::Task<> geriCek(Json duyuru);

protected:
    bool event(QEvent *olay) override;

private:
    // A row of the list shown: an announcement's card, or the room of one
    // gone from the list (`oda`, its height) while the pointer is over it.
    struct Gosterilen
    {
        Json duyuru;
        int oda = 0;
    };

    void formuGuncelle();
    void alicilariKur();
    void listeyiKur();
    // Every answer carries the whole sent list, which replaces the shown one.
    void gonderilenleriAl(QList<Json> liste);

    quint64 sayac_ = 0;
    bool herkese_ = true;
    QStringList secilenler_;
    std::optional<QList<std::pair<QString, QString>>> hesaplar_;
    std::optional<QList<Json>> gonderilenler_;
    QList<Gosterilen> gosterilen_;
    std::optional<QString> hata_;
    bool gonderiliyor_ = false;
    // The announcements whose unread names the user opened.
    QSet<QString> acikOkumayanlar_;
    // A withdrawal runs once per announcement: a second "Geri çek" on the
    // same card while the first waits on the server sends nothing.
    HedefliTekSeferlik geriCekilenler_;

    Tazelenir *tazelenir_;
    QPlainTextEdit *metin_;
    QLabel *sayacEtiketi_;
    BolumluSecim *hedef_;
    QWidget *aliciAlani_;
    // Shown only when the school has more accounts than chips are built.
    QLineEdit *aliciArama_;
    AkisDuzeni *aliciDuzeni_;
    QLabel *kesikAlicilar_;
    QWidget *aliciYukleniyor_;
    // Chips are made once and relabelled as the search changes: the first
    // `aliciIdleri_.size()` are shown, for these accounts.
    QList<SelectPill *> cipler_;
    QStringList aliciIdleri_;
    QStringList aliciAnahtarlari_;
    AnaButon *gonder_;
    QVBoxLayout *liste_;
    QWidget *durum_ = nullptr;
    TembelListe *kartlar_;
    QScrollArea *kaydirma_;
    QWidget *altBosluk_;
    // A withdrawn card, shorter than before, keeps its height while the
    // pointer is over the tab, so the cards below stay where they are.
    BosYerler *bosYerler_;
};
