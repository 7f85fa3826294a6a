#pragma once

// The state of the duty places screen: the buildings and places of a roster
// with their seats, tasks and rotation groups, the school's rotation, the
// fixed teachers, the deputy rota settings, the boarding night hours and the
// holiday test, loaded from the server, edited and saved whole; and the
// people the roster screens offer, read from the administrators' user list.

#include "cekirdek/nobet/nobet_dagilimi.h"
#include "cekirdek/ortak/butun_kayit.h"
#include "cekirdek/ortak/json_okuma.h"
#include "ders_motoru/src/sirali_harita.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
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
    // The users that could not be read (an id that is no text, a name
    // missing), named; the others are there.
    QStringList reddedilenler;

    // Reads the answer of GET /v1/yonetim/kullanicilar; raises TurHatasi
    // when it holds no list of users.
    static NobetKisileri json(const nlohmann::ordered_json &cevap);
    // Asks the server for them; none when the request or its answer fails.
    static QCoro::Task<std::optional<NobetKisileri>> yukle(Oturum &oturum);
};

// Asks the user what to do when the record named `kayit` ("Nöbet yerleri")
// changed on the service since the screen loaded it (a colleague saved it
// meanwhile); `ek` says what else that change means, or is empty. The
// screen asks; without an answer nothing is written.
using CakismaSorusu = std::function<QCoro::Task<Cakisma>(QString kayit, QString ek)>;

// The question before a whole write of the record `kayit`, asked through
// the `cakismaSor` of a screen state while that state is there.
template <typename Durum>
ButunKayit::Soru kayitSorusu(Durum *durum, QString kayit)
{
    QPointer<Durum> ben(durum);
    return [ben, kayit](const nlohmann::ordered_json &) -> QCoro::Task<Cakisma> {
        if (!ben || !ben->cakismaSor)
            co_return Cakisma::vazgec;
        const CakismaSorusu sor = ben->cakismaSor;
        co_return co_await sor(kayit, QString());
    };
}

// Fetches the active users into a screen state's `ogretmenler` and
// `yoneticiler`; false, and nothing changed, after a failure or when the
// state is gone meanwhile.
// Puts the users read into a screen state's `ogretmenler` and
// `yoneticiler`; those that could not be read are told once, and again
// only when others fail.
template <typename Durum>
void kisileriAl(Durum &durum, NobetKisileri kisiler)
{
    durum.ogretmenler = std::move(kisiler.ogretmenler);
    durum.yoneticiler = std::move(kisiler.yoneticiler);
    if (kisiler.reddedilenler == durum.reddedilenKisiler)
        return;
    durum.reddedilenKisiler = kisiler.reddedilenler;
    if (!kisiler.reddedilenler.isEmpty())
        Q_EMIT durum.bildirim(json_okuma::reddedilenMetni(kisiler.reddedilenler), true);
}

template <typename Durum>
QCoro::Task<bool> kisileriYenile(Durum *durum, Oturum &oturum)
{
    QPointer<Durum> ben(durum);
    std::optional<NobetKisileri> k = co_await NobetKisileri::yukle(oturum);
    if (!ben || !k)
        co_return false;
    kisileriAl(*ben, std::move(*k));
    co_return true;
}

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

// The deputy card's preview: who serves on each weekday of a coming week.
struct IdareciOnizlemesi
{
    struct Kisi
    {
        QString ad;        // first name
        bool sabit = false; // the deputy's fixed weekday, not a rotating one
        bool operator==(const Kisi &) const = default;
    };
    struct Gun
    {
        bool tatil = false;
        QList<Kisi> kisiler; // empty on a working day: nobody
        bool operator==(const Gun &) const = default;
    };
    QDate pazartesi;
    std::array<Gun, 5> gunler;

    // The `haftaSayisi` weeks after `buPazartesi`, as the rota gives them;
    // the deputies' names are the first words of `adlar`.
    static QList<IdareciOnizlemesi> hesapla(const QStringList &idareciler, const QList<int> &kendiGunleri,
                                            const QList<quint64> &kapaliGunler, int gunlukSayi,
                                            const nobet_cizelgesi_ekrani::TatilTesti &tatilMi,
                                            const QDate &buPazartesi, const SiraliHarita<QString, QString> &adlar,
                                            int haftaSayisi = 3);
};

namespace nobet_gorevleri {
// The task keys a duty place can carry ("kiyafet", "tasimali", "yemekhane",
// "pansiyon", in this order) that a school with these modules offers.
QStringList acik(const QStringList &okulModulleri);
} // namespace nobet_gorevleri

class NobetYerleriEkraniState : public QObject
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Saat = std::function<QDateTime()>;

    // One duty place; a place not saved yet has no id.
    struct Yer
    {
        std::optional<QString> id;
        QString ad;
        int kisi = 1;
        // Task keys, each once, in the order they came.
        QStringList gorevler;
        std::optional<QString> grup;

        // The place as a save sends it.
        Json json() const;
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

        // The building with its places as a save sends it.
        Json json() const;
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

    // The rotation frequencies, key and label, in the order they are offered.
    static const QList<std::pair<QString, QString>> &sikliklar();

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
    // The users the last list could not read, as told.
    QStringList reddedilenKisiler;
    std::optional<QString> hata;
    bool degisti = false;
    bool islemde = false;
    // The clock that says which week is this week.
    Saat simdi = &QDateTime::currentDateTime;
    // Asked before a save when the places changed on the service since they
    // were loaded; without an answer to it nothing is saved over them.
    CakismaSorusu cakismaSor;
    // The places as a save writes them whole, and the copy last loaded.
    const ButunKayit &kayit() const { return kayit_; }

    // "?cizelge=pansiyon" for the boarding roster's places.
    QString q() const;

    // Loads the places and the users side by side. A quiet load keeps what is
    // shown: it is dropped while there are unsaved edits or a save runs, and
    // its failure is not shown once buildings are loaded.
    QCoro::Task<> yukle(bool sessiz = false);
    QCoro::Task<> tazele() { return yukle(true); }
    bool tazelenebilir() const { return !degisti && !islemde; }
    // Fetches the active users again before a choice; a failure keeps the
    // ones there are and says nothing.
    QCoro::Task<> kullanicilariYenile();

    // Reads a places answer (the load's, or the save's) into the state;
    // raises TurHatasi or DegerBicimiHatasi for one that cannot be read.
    void oku(const Json &cevap);

    // Every edit of the screen: the change, then the mark of unsaved edits.
    // Refused while a save runs, whose answer would replace the edit.
    bool degis(const std::function<void()> &degisiklik);

    // The time of an "HH:MM" text; none for another text.
    static std::optional<QTime> saat(const QString &metin);
    // Stores a chosen night-duty start (bas) or end as "HH:MM".
    void saatYaz(bool bas, const QTime &secilen);

    // ---- buildings
    void binaEkle(const QString &ad);
    void binaAdlandir(int bina, const QString &ad);
    // One place up (yon -1) or down (yon 1); nothing at either end.
    void binaTasi(int bina, int yon);
    void binaSil(int bina);
    // The question before a building goes.
    QString binaSilmeSorusu(int bina) const;
    // Replaces every building with the ready-made one of the variant; the
    // school's offers its tasks by `gorevler` (see nobet_gorevleri::acik).
    void sablon(const QStringList &gorevler);

    // ---- places
    // The rotation groups in use, in order of first appearance.
    QStringList gruplar() const;
    // The values the place editor starts from: the place's own, or those of
    // a new place of the building.
    Yer yerTaslagi(std::optional<int> bina = std::nullopt, std::optional<int> yer = std::nullopt) const;
    // The end of the place editor: "tamam" stores `taslak` (false, and no
    // change, when its name is empty), "sil" removes the place, "yukari" and
    // "asagi" move it.
    bool yerUygula(int bina, std::optional<int> yer, const QString &sonuc, const Yer &taslak);

    // ---- rotation of a building
    QString etkinSiklik(const Bina &bina) const;
    QDate buPazartesi() const;
    // The first Monday within 60 weeks that starts another rotation period.
    std::optional<QDate> sonrakiDonusum(const Bina &bina) const;
    void siklikSec(int bina, const QString &siklik);
    // The rotation next changes `hafta` weeks after this week.
    void sonrakiSec(int bina, int hafta);

    // ---- deputies
    // The deputies on the list whose account is active, in list order.
    QStringList gosterilenIdareciler() const;
    // The deputy's own fixed weekday, 0 for none.
    int kendiGunu(const QString &id) const;
    bool kapali(const QString &id, int gun) const;
    SiraliHarita<QString, int> hesaplananSabitler() const;
    bool sabitKutusuAcik(const QString &id, int gun) const;
    void idareciSayisiSec(int sayi);
    void sabitGunSec(const QString &id, int gun);
    void kapaliGunSec(const QString &id, int gun);
    void idareciYukari(const QString &id);
    void idareciKaldir(const QString &id);
    void idareciEkle(const QString &id);
    QList<IdareciOnizlemesi> onizleme() const;
    // Why a deputy stands where it does: its own choice, its place in the
    // list, or a reserve (with whether one serves a day or more).
    struct IdareciDurumu
    {
        enum Tur { kendi, sira, yedek } tur = yedek;
        int gun = 0;
        bool operator==(const IdareciDurumu &) const = default;
    };
    IdareciDurumu idareciDurumu(const QString &id) const;

    // ---- fixed teachers
    struct KayitliYer
    {
        QString id;
        QString etiket; // "Bina · Yer"
    };
    // The places that have ids, in screen order.
    QList<KayitliYer> kayitliYerler() const;
    struct SabitSatiri
    {
        QString kullaniciId;
        QString ad;
        QString yerler; // the places joined by " + ", then the note
    };
    QList<SabitSatiri> sabitSatirlari() const;
    QString kisiAdi(const QString &id) const;
    void sabitKaldir(const QString &id);
    // The teacher's entries become one per chosen saved place, in the order
    // of the saved places, after those of every other teacher.
    void sabitYaz(const QString &id, const QSet<QString> &yerler, const QString &aciklama);

    // ---- saving
    Json govde() const;
    // Looks first whether the places changed on the service since they were
    // loaded, and asks (`cakismaSor`) before saving over such a change.
    QCoro::Task<> kaydet();

Q_SIGNALS:
    void guncellendi();
    void bildirim(const QString &metin, bool hata);

private:
    Bina *binaAl(int i);
    QList<int> kendiGunListesi(const QStringList &kimler) const;
    QList<quint64> kapaliListesi(const QStringList &kimler) const;
    nobet_cizelgesi_ekrani::TatilTesti tatilTesti() const;
    // What a save writes over, from a places answer: the document less the
    // holidays, which are the service's own and never saved from here.
    static Json kayitKismi(const Json &cevap);

    Oturum &oturum_;
    ButunKayit kayit_;
};
