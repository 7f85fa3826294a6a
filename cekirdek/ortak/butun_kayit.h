#pragma once

// Writing a whole record back to the service.
//
// A PUT or PATCH that carries a whole record (the principal and deputies,
// the units, a week of bells, a programme) replaces what the service holds.
// The service takes no precondition on these writes, so a save built from a
// copy loaded minutes ago would undo, without a word to either user, what a
// colleague saved since. Every such write therefore goes through
// `ButunKayit::yaz`: it reads the service's copy of the record (that record
// and no more, right before the write), compares it with the copy the
// screen loaded as far as the write carries it, and when they differ asks
// the user whether to load the service's copy again, to save over it
// knowingly, or neither. Nothing is merged here.
//
// A screen keeps one `ButunKayit` per record it writes whole, tells it the
// copy it loaded (`yuklendi`) on every load and after every save, and never
// sends the write itself. A write that changes a part of a record (one
// mark, one row) does not come here.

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
    // What of the service's copy the write carries: only that is compared.
    // `okunan` is the answer of the read path.
    using Ozu = std::function<Json(const Json &okunan)>;
    // Asks the user; `taze` is the service's copy as read (the screen may
    // say more of it, such as that the week is published now).
    using Soru = std::function<QCoro::Task<Cakisma>(const Json &taze)>;
    // The write itself, the record's request as the service takes it. It is
    // called when the write goes out, after any question, so it builds the
    // body from the record as the screen holds it then.
    using Yazma = std::function<QCoro::Task<Json>(ApiIstemcisi &api)>;

    // `ad`: the record named as the subject of the question ("Zil saatleri",
    // "Birimler"). `okumaYolu`: where the service's copy is read.
    ButunKayit(QString ad, QString okumaYolu, Ozu ozu = {});

    const QString &ad() const { return ad_; }
    const QString &okumaYolu() const { return okumaYolu_; }
    void okumaYoluAyarla(QString yol) { okumaYolu_ = std::move(yol); }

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

private:
    QString ad_;
    QString okumaYolu_;
    Ozu ozu_;
    std::optional<Json> yuklenen_;
};
