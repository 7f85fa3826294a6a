#pragma once

// Every write that acts on a record the user saw.
//
// The service takes no precondition on writes: a delete, a password, a
// publish, a one-field change or a whole record sent from a view seconds
// old acts on whatever the service holds under that id by then, a
// colleague's change or another record under a freed id included. So every
// such write goes through `ButunKayit::yaz`: the screen keeps what the user
// saw of the record (its copy as loaded, reduced by the screen's `Ozu` to
// what the write acts on or what the screen showed of it; for a write
// confirmed in a question, what the question said), and the write reads the
// service's copy right before it is sent (that record and no more), compares,
// and when it changed, went, or now stands for another asks the user
// through the screen's `Soru`, built from that fresh read, whether to load
// it again, to write all the same, or neither. Nothing is merged here.
//
// A screen keeps one `ButunKayit` per record it writes whole and tells it
// the copy it loaded (`yuklendi`) on every load and after every save; a
// write on one record of a list makes one for that record as the list
// showed it. The only writes sent otherwise act on nothing the user saw (a
// sign-in, a new record), and say so by going through `gorulmedenYaz`. Each
// write carries how it was sent (`YazmaTuru`) inside the program.

#include "cekirdek/ortak/api.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class Oturum;

// What the user chose when the record about to be saved changed on the
// service since the screen loaded it.
enum class Cakisma { vazgec = 0, yenidenYukle = 2, ustuneYaz = 3 };

class ButunKayit
{
public:
    using Json = nlohmann::ordered_json;
    // What of the service's copy the write acts on or the user saw: only
    // that is compared. `okunan` is the answer of the read (null for a
    // record gone, see `yoklukOkunur`); a record gone from a list reduces to
    // null.
    using Ozu = std::function<Json(const Json &okunan)>;
    // Asks the user; `taze` is the service's copy as read (the screen may
    // say more of it, such as that the week is published now).
    using Soru = std::function<QCoro::Task<Cakisma>(const Json &taze)>;
    // The write itself, the record's request as the service takes it. It is
    // called when the write goes out, after any question, so it builds the
    // body from the record as the screen holds it then.
    using Yazma = std::function<QCoro::Task<Json>(ApiIstemcisi &api)>;
    // A read other than a GET of JSON (a picture's bytes), as the Ozu takes it.
    using Okuma = std::function<QCoro::Task<Json>(ApiIstemcisi &api)>;

    // `ad`: the record named as the subject of the question ("Zil saatleri",
    // "Birimler"). `okumaYolu`: where the service's copy is read.
    ButunKayit(QString ad, QString okumaYolu, Ozu ozu = {});

    // The record with the id `kimlik` of the list under `anahtar` of the
    // answer (ids compared as text), reduced by `ozu`; null when it is not
    // there.
    static Ozu listede(const char *anahtar, Json kimlik, Ozu ozu = {});

    const QString &ad() const { return ad_; }
    const QString &okumaYolu() const { return okumaYolu_; }
    void okumaYoluAyarla(QString yol) { okumaYolu_ = std::move(yol); }
    void okumaAyarla(Okuma okuma) { okuma_ = std::move(okuma); }
    // A read the service answers 404 (the record went meanwhile) reads as
    // null, for the question to say so, rather than failing the write.
    void yoklukOkunur() { yoklukOkunur_ = true; }

    // The copy the screen loaded, as the read path answers it.
    void yuklendi(const Json &okunan);
    // The same, already reduced to what the write carries (a screen that
    // loads the record from another answer, such as the profile).
    void ozuYuklendi(Json oz);
    // Forgets the loaded copy: the next write asks.
    void unut() { yuklenen_.reset(); }
    bool yuklendiMi() const { return yuklenen_.has_value(); }
    // What of the loaded copy the write carries.
    const std::optional<Json> &yuklenenOzu() const { return yuklenen_; }

    // Whether the service's copy `okunan` differs from the loaded one, as far
    // as the write carries it. A record never loaded differs.
    bool degisik(const Json &okunan) const;
    Json oz(const Json &okunan) const;

    struct Sonuc
    {
        enum Tur {
            // The write went through; `json` is its answer.
            yazildi,
            // The user chose neither: nothing was written, the edits stay.
            vazgecildi,
            // The user took the service's copy: `json` is it, read once more
            // as the user chose, and it is the loaded copy now. Nothing was
            // written.
            yenidenYuklendi,
            // The screen that owns this record went away meanwhile.
            gitti,
        } tur = vazgecildi;
        Json json;
    };

    // Reads the service's copy, asks through `sor` when it changed since the
    // loaded copy, and writes with `yazma` unless the user said otherwise.
    // After "Yine de kaydet" the copy is read once more, and asked about
    // again when it changed since the one the question showed.
    // `sahip` owns this record (the screen): after every wait the write goes
    // on only while it is there. Errors of the read or the write reach the
    // caller; nothing was written when the read failed.
    QCoro::Task<Sonuc> yaz(Oturum &oturum, QPointer<QObject> sahip, Soru sor, Yazma yazma);
    // Reads the service's copy as `yaz` does.
    QCoro::Task<Json> oku(Oturum &oturum) const;

    // Sends a write that acts on nothing the user saw: a sign-in, a new
    // record, a preview that changes nothing. Nothing is read or compared
    // first.
    static QCoro::Task<Json> gorulmedenYaz(Oturum &oturum, Yazma yazma);

private:
    QString ad_;
    QString okumaYolu_;
    Ozu ozu_;
    Okuma okuma_;
    bool yoklukOkunur_ = false;
    std::optional<Json> yuklenen_;
};
