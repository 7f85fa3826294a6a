#pragma once

// The state of the duty places screen: the buildings and places of a roster
// with their seats, tasks and rotation groups, the school's rotation, the
// fixed teachers, the deputy rota settings, the boarding night hours and the
// holiday test, loaded from the server; and the people the roster screens
// offer, read from the administrators' user list.

#include "ders_motoru/src/sirali_harita.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

class Oturum;

// The active users as the roster screens offer them: user id to full name in
// the server's order, and which of them are administrators.
struct NobetKisileri
{
    SiraliHarita<QString, QString> ogretmenler;
    QSet<QString> yoneticiler;

    // Reads the answer of GET /v1/yonetim/kullanicilar; raises TurHatasi.
    static NobetKisileri json(const nlohmann::ordered_json &cevap);
};

// The days without duty: the fixed public holidays, the religious holidays
// and the school breaks of the places answer.
struct TatilTakvimi
{
    QSet<qint64> din;                      // Julian days
    QList<std::pair<QDate, QDate>> okul;   // both ends count

    // Reads the `tatiller` object; a break date that is no date raises
    // DegerBicimiHatasi.
    static TatilTakvimi json(const nlohmann::ordered_json &tatiller);
    bool tatilMi(const QDate &gun) const;
};

class NobetYerleriEkraniState : public QObject
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    // One duty place; a place not saved yet has no id.
    struct Yer
    {
        std::optional<QString> id;
        QString ad;
        int kisi = 1;
        // Task keys, each once, in the order they came.
        QStringList gorevler;
        std::optional<QString> grup;

        bool operator==(const Yer &) const = default;
    };

    // One building; the boarding roster's buildings have no rotation.
    struct Bina
    {
        std::optional<QString> id;
        QString ad;
        QList<Yer> yerler;
        std::optional<QString> donusum;
        std::optional<QString> baslangic; // "yyyy-MM-dd"

        bool operator==(const Bina &) const = default;
    };

    // A teacher who always takes a place.
    struct Sabit
    {
        QString aciklama;
        QString kullaniciId;
        QString yerId;

        bool operator==(const Sabit &) const = default;
    };

    NobetYerleriEkraniState(bool pansiyon, Oturum &oturum, QObject *ebeveyn = nullptr);

    const bool pansiyon;
    int yuklemeNo = 0;
    std::optional<QList<Bina>> binalar;
    QString donusum = QStringLiteral("haftalik");
    QList<Sabit> sabitler;
    QStringList idareciler;
    QMap<QString, int> idareciGunleri;
    QMap<QString, quint64> kapaliGunler;
    int idareciSayisi = 1;
    std::optional<TatilTakvimi> tatilMi;
    QString nobetBas = QStringLiteral("16:30");
    QString nobetBit = QStringLiteral("08:00");
    SiraliHarita<QString, QString> ogretmenler;
    QSet<QString> yoneticiler;
    std::optional<QString> hata;
    bool degisti = false;
    bool islemde = false;

    // "?cizelge=pansiyon" for the boarding roster's places.
    QString q() const;

    // Loads the places and the users side by side. A quiet load keeps what is
    // shown: it is dropped while there are unsaved edits or a save runs, and
    // its failure is not shown once buildings are loaded.
    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> tazele() { return yukle(true); }
    bool tazelenebilir() const { return !degisti && !islemde; }

    // Reads a places answer (the load's, or the save's) into the state;
    // raises TurHatasi or DegerBicimiHatasi for one that cannot be read.
    void oku(const Json &cevap);

    // Every edit of the screen: the change, then the mark of unsaved edits.
    void degis(const std::function<void()> &degisiklik);

    // The time of an "HH:MM" text; none for another text.
    static std::optional<QTime> saat(const QString &metin);
    // Stores a chosen night-duty start (bas) or end as "HH:MM".
    void saatYaz(bool bas, const QTime &secilen);

Q_SIGNALS:
    void guncellendi();

private:
    Oturum &oturum_;
};
