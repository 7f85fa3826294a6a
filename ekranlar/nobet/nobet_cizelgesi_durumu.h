#pragma once

// The duty roster screen's state, without widgets: the loaded period, the
// working copies of its seats and deputies, the people, the loads and the
// writes, and every rule by which an edit changes the working copies. The
// screen (nobet_cizelgesi_ekrani) draws it and asks the user; whatever it
// computes lives here.

#include "cekirdek/nobet/nobet_yerleri.h"
#include "ekranlar/nobet/nobet_anahtarlari.h"
#include "raporlar/rapor_verileri.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

class ApiIstemcisi;
class Oturum;


class HaftalikNobetEkraniState : public QObject
{
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;
    using Saat = std::function<QDateTime()>;
    // A yes/no question: title, text, the confirming button's label.
    using Onay = std::function<QCoro::Task<bool>(QString baslik, QString metin, QString dugme)>;
    using Cagri = std::function<QCoro::Task<Json>(ApiIstemcisi &)>;

    HaftalikNobetEkraniState(bool pansiyon, Oturum &oturum, Onay onay, Saat saat = &QDateTime::currentDateTime,
                             QObject *ebeveyn = nullptr);

    const bool pansiyon;
    int yuklemeNo = 0;
    QDate hafta;
    std::optional<NobetHaftasi> cizelge;
    std::optional<QString> hata;
    SiraliHarita<QString, NobetAtamasi> atamalar;
    NobetIdarecileri idareciler;
    bool degisti = false;
    bool islemde = false;
    // A seat, a deputy or a panel row is being dragged: a quiet reload now
    // would change the seat the drag came from under the user's hand.
    bool surukleniyor = false;
    SiraliHarita<QString, QString> ogretmenler;
    QSet<QString> yoneticiler;
    // The users the last list could not read, as told.
    QStringList reddedilenKisiler;
    QString arama;
    // Counts what came from the service: each period applied and each list
    // of people. The panel sorts its rows anew after these, and after a
    // search; after an edit of the user's its rows stay where they stand.
    int disaridanNo = 0;
    // Asked before a write over unsaved edits when the period (or, for the
    // signer, the principal's record) changed on the service since it was
    // loaded; without an answer to it nothing is written.
    CakismaSorusu cakismaSor;

    // Opens the current period: its load and the teacher list side by side.
    void baslat();

    QString uc() const;
    QString q() const;
    // "pansiyon" or "nobet": the signer's key in the school settings.
    QString imzaAnahtari() const;
    QString birim() const; // "ay" or "hafta"
    QDate donemBasi(const QDateTime &an) const;
    // The first day of the period k steps away from the shown one.
    QDate donem(int k) const;
    // The first day of today's period.
    QDate buDonem() const;

    QCoro::Task<> yukle(bool sessiz = false);
    void uygula(NobetHaftasi donem);
    QCoro::Task<> tazele();
    bool tazelenebilir() const { return !degisti && !islemde && !surukleniyor; }
    QCoro::Task<> ogretmenleriYukle();
    // Shows another period, after asking when edits would be dropped.
    QCoro::Task<> haftaDegis(QDate baslangic);

    // ---- days
    int gunSayisi() const;
    QDate gunTarihi(int gun) const;
    bool bugunMu(int gun) const;
    bool gunKilitli(int gun) const;
    std::optional<int> hedefGun() const;
    std::optional<int> rehberGun() const;
    QString gunAdi(int gun) const;
    std::optional<QString> tatilAdi(int gun) const;
    QString benim() const;
    bool yonetici() const;
    int idareciSayisi() const;

    // ---- seats
    bool koltukDuzenlenebilir(int gun) const;
    const NobetAtamasi *atama(const QString &anahtar) const { return atamalar.bul(anahtar); }
    bool koltukKabul(const nobet_cizelgesi_ekrani::KoltukAnahtari &hedef,
                     const nobet_cizelgesi_ekrani::Tasinan &t) const;
    // The question before a placing: none when it is a plain placing.
    struct Soru
    {
        QString baslik;
        QString metin;
    };
    std::optional<Soru> yerlestirSorusu(const nobet_cizelgesi_ekrani::KoltukAnahtari &hedef, const QString &kisi,
                                        const std::optional<QString> &kaynak) const;
    // `ekle` keeps the person's seats at other places of that day.
    void yerlestir(const nobet_cizelgesi_ekrani::KoltukAnahtari &hedef, const QString &kisi,
                   const std::optional<QString> &kaynak, bool ekle);
    void yerineGorevlendir(const QString &anahtar, const QString &kisi);
    void yerineKaldir(const QString &anahtar);
    void bosalt(const QString &anahtar);

    // ---- deputies
    int idareciKoltukSayisi(int gun) const;
    bool idareciKabul(int gun, int sira, const nobet_cizelgesi_ekrani::Tasinan &t) const;
    void idareciCikar(int gun, int sira);
    void idareciYaz(int gun, int sira, const NobetIdarecisi &idareci);
    void idareciYerlestir(int gun, int sira, const QString &kisi, const std::optional<QString> &kaynak);
    // Empties a deputy slot and marks the edit.
    void idareciBosalt(int gun, int sira);
    // Writes a typed name into a slot; an empty name changes nothing.
    void idareciElleYaz(int gun, int sira, const QString &ad);

    // ---- teacher panel
    bool panelKabul(const nobet_cizelgesi_ekrani::Tasinan &t) const;
    void panelaBirak(const nobet_cizelgesi_ekrani::Tasinan &t);
    struct PanelSatiri
    {
        QString id;
        QString ad;
        std::optional<QString> baslik; // "ÖĞRETMENLER" or "İDARECİLER" above it
        bool nobetsiz = false;
        QString ayrinti;
        QString ipucu;
    };
    // The panel's rows: those without duties first, then by name, teachers
    // before administrators. Given the order the panel shows (user ids),
    // and the same people, the rows keep that order: a person placed by
    // the user stays where the user saw him, and so does everyone below.
    QList<PanelSatiri> panelSatirlari(const QStringList &sira = {}) const;

    // ---- what is where
    SiraliHarita<QString, QString> gununYerleri(int gun) const;
    SiraliHarita<QString, QStringList> haftalikYerler() const;
    int sutunSirasi(const QString &yerId) const;
    QString yerAdi(const QString &yerId) const;
    QString ayOzeti(const QString &kisi) const;

    // The person picker's arguments for a seat, a substitute and a deputy.
    struct Secim
    {
        QString baslik;
        QSet<QString> haric;
        QSet<QString> bosta;
        QMap<QString, QString> notlar;
        QString ustBaslik = QStringLiteral("BU HAFTA NÖBETİ OLMAYANLAR");
        QList<std::pair<QString, QString>> ekSecenekler;
    };
    Secim koltukSecimi(const nobet_cizelgesi_ekrani::KoltukAnahtari &k) const;
    Secim yerineSecimi(const nobet_cizelgesi_ekrani::KoltukAnahtari &k) const;
    Secim idareciSecimi(int gun, int sira) const;

    // ---- saving, publishing, exports
    Json govde() const;
    NobetHaftasi gorunen() const;
    // The notice of a write that went through, from the period it answered.
    using Mesaj = std::function<QString(const NobetHaftasi &)>;
    // Runs one roster write; the answer replaces the period. Gives whether
    // the write went through. A write that may go over what the service
    // holds now is `denetlenir`: the period is read again first (`kayit`);
    // when it changed on the service since it was loaded (a colleague saved,
    // published or deleted it), the service's copy is shown instead, or,
    // over unsaved edits, the user chooses (`cakismaSor`).
    QCoro::Task<bool> islem(Cagri cagri, Mesaj mesaj, bool denetlenir = false);
    // The period as a write goes over it, and the copy last loaded.
    const ButunKayit &kayit() const { return kayit_; }
    // What of a period tells two reads of it apart: state, version (a
    // published roster's saves raise it), seats and deputies.
    static Json cizelgeOzu(const NobetHaftasi &donem);
    // What the question over a colleague's change adds, from the service's
    // copy `taze`: that the period was published meanwhile, so a save now
    // asks every teacher to acknowledge again. Empty otherwise.
    QString cakismaEki(const Json &taze) const;
    QCoro::Task<bool> kaydet(std::optional<QString> mesaj = std::nullopt);
    QCoro::Task<> yayinla();
    QCoro::Task<> taslakSil();
    // Stores the signer of this roster in the school settings, over the
    // principal's record as the profile has it: when that changed on the
    // service since, the user chooses first (`cakismaSor`). Gives the error
    // text when the store failed.
    QCoro::Task<std::optional<QString>> imzaKaydet(QString ad);
    // The principal's record as the signer's store writes it whole, compared
    // as the school settings compare it.
    const ButunKayit &mudurKaydi() const { return mudurKaydi_; }
    QString dosyaTabani() const;
    QString pdfAdi(const NobetHaftasi &donem) const;
    QString excelAdi(const NobetHaftasi &donem) const;
    Json excelKaydi(const NobetHaftasi &donem) const;

    // ---- the period picker's chip and the acknowledgements
    enum class CipSimgesi { duzenle, yenile, taslak, onayli, kumSaati };
    struct Cip
    {
        QString metin;
        QColor renk;
        CipSimgesi simge;
        bool dokunulur = false;
    };
    Cip durumCipi(const NobetHaftasi &donem) const;
    QString donemBasligi() const;
    struct TebligSatiri
    {
        QString ad;
        std::optional<QDateTime> zaman;
    };
    QList<TebligSatiri> tebligSatirlari(const NobetHaftasi &donem) const;
    QString tebligBasligi(const NobetHaftasi &donem) const;

Q_SIGNALS:
    void guncellendi();
    void bildirim(QString metin, bool hata);
    // A full load of a boarding month has been applied: the screen scrolls
    // to the target day once it is drawn.
    void hedefeGit();

private:
    QString donemYolu() const;
    // The save (PUT) of the working copies.
    QCoro::Task<bool> gonder(std::optional<QString> mesaj, bool denetlenir);
    QString yaziliGun(int gun) const;
    bool kaynakGunuAcik(const std::optional<QString> &kaynak) const;

    Oturum &oturum_;
    Onay onay_;
    Saat saat_;
    ButunKayit kayit_;
    ButunKayit mudurKaydi_;
};
