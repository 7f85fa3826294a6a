// The boarding screen's writes: one mark from a row or from the number pad,
// all unmarked students present with a short undo, and the clearing of the
// hand marks; with the questions they ask about leave permits.
#include "bilesenler/dugmeler.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/yoklama_ikonlari.h"
#include "bilesenler/yoklama_parcalari.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/pansiyon/pansiyon_ekrani.h"
#include "ekranlar/pansiyon/pansiyon_listesi.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

using tema_renk::yesil;
using tema_renk::kirmizi;
using tema_renk::kehribar;

// Names one student at one roll call. Row marks and pad writes share the key, which is how yaz
// notices that a row's mark is still on its way. Student "17" at roll call "3" gives "17/3".
QString anahtar(const QString &ogrenciId, const QString &turId)
{
    return ogrenciId + QLatin1Char('/') + turId;
}

// Builds the body of a single mark. An empty `durum` is sent as an explicit null, which stands for
// clearing the hand mark.
Json tekIsaret(const QString &ogrenciId, const QString &turId, const std::optional<QString> &durum,
               const std::optional<QString> &izinTurId, bool izniBitir)
{
    Json g = Json::object();
    g["ogrenci_id"] = ogrenciId.toStdString();
    g["tur_id"] = turId.toStdString();
    g["durum"] = durum ? Json(durum->toStdString()) : Json();
    // The leave type goes along only with "izinli", so a type left in the request beside another
    // state is not sent.
    if (durum == QLatin1String("izinli") && izinTurId)
        g["izin_tur_id"] = izinTurId->toStdString();
    if (izniBitir)
        g["izni_bitir"] = true;
    return g;
}

QCoro::Task<Json> topluGonder(Json govde)
{
    // The lambda holds its own copy of the body, and as a named local it lives in the coroutine
    // until the request has been answered.
    auto cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/pansiyon/yoklama/toplu"), govde); };
    co_return co_await OturumKapsami::oku().istek(cagri);
}

Json kimlikler(const QStringList &idler)
{
    // Starts as an array, so that an empty list is sent as [] and not as null.
    Json l = Json::array();
    for (const QString &id : idler)
        l.push_back(id.toStdString());
    return l;
}

// Reads the number of students from the answer and falls back on the caller's number when "adet"
// is missing or no integer: {"adet": 5} gives 5, while {} with a fallback of 3 gives 3.
int adet(const Json &cevap, qsizetype varsayilan)
{
    const auto it = cevap.find("adet");
    return it != cevap.end() && it->is_number_integer() ? it->get<int>() : int(varsayilan);
}

// Knows two endings, since a leave is ended only together with "var" or "yok"; a state other than
// "var" reads as absent.
QString izinBitirildiMetni(const Ogrenci &o, const QString &durum)
{
    return o.tamAd()
           + (durum == QLatin1String("var") ? QStringLiteral(": izin bitirildi, bu yoklamadan itibaren pansiyonda.")
                                            : QStringLiteral(": izin bitirildi, yok yazıldı."));
}

} // namespace

// Gives the text that refuses "izinli" when a leave already covers the student, and none when the
// mark may go on. A hand mark hides the leave, so "izinli" may then replace it. Works on the
// screen's day and on one freshly read from the service alike.
std::optional<QString> PansiyonEkrani::izindenIzinli(const PansiyonGunu &gun, const Ogrenci &ogrenci,
                                                     const QString &turId)
{
    const PansiyonIzni *izin = gun.izin(ogrenci.id, turId);
    if (!izin || gun.elleIsaret(ogrenci.id, turId))
        return std::nullopt;
    return ogrenci.tamAd() + QStringLiteral(" bu yoklamada zaten izinli: ") + izin->izinTuru + QStringLiteral(" (")
           + rapor_verileri::izinAraligi(*izin)
           + QStringLiteral("). İzni değiştirmek için İzinler ekranını kullanın.");
}

// Has three outcomes that callers must keep apart: none when the question was cancelled, an empty
// text for "izinli" without a type, and otherwise the id of the chosen type.
QCoro::Task<std::optional<QString>> PansiyonEkrani::izinTuruSor(QWidget *baglam, QList<PansiyonTuru> izinTurleri,
                                                               Ogrenci ogrenci)
{
    QList<PansiyonTuru> aktifler;
    for (const PansiyonTuru &t : izinTurleri) {
        if (t.aktif)
            aktifler.append(t);
    }
    // With no active type there is nothing to choose, so the mark goes on without a type and no
    // window opens.
    if (aktifler.isEmpty())
        co_return QString();
    PencereIskeleti p(baglam, QStringLiteral("izin_turu_sor"), ogrenci.tamAd() + QStringLiteral(": izin türü"), true);
    for (qsizetype i = 0; i < aktifler.size(); ++i) {
        QPushButton *d = ortak::dugme(aktifler[i].ad, DugmeRolu::cerceveli, std::nullopt, std::nullopt, p.ic());
        d->setObjectName(QStringLiteral("izin_turu_%1").arg(i));
        d->setMinimumHeight(42);
        // The codes start at 2 because 0 is QDialog::Rejected and 1 is taken by the button without
        // a type. The third type has i = 2 and closes with 4, which is turned back into index 2
        // below.
        QObject::connect(d, &QPushButton::clicked, p.pencere, [pen = p.pencere.data(), i] { pen->done(int(i) + 2); });
        p.govde->addWidget(d);
    }
    QPushButton *tursuz = ortak::dugme(QStringLiteral("Türünü belirtmeden izinli"), DugmeRolu::metin, std::nullopt,
                                       std::nullopt, p.ic());
    tursuz->setObjectName(QStringLiteral("tursuz"));
    QObject::connect(tursuz, &QPushButton::clicked, p.pencere, [pen = p.pencere.data()] { pen->done(1); });
    p.govde->addWidget(tursuz);
    // Each choice writes a mark: no first key picks a type nobody chose.
    ortak::iptaldenBaslar(p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected));
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (sonuc == 1)
        co_return QString();
    // The bounds keep a result that belongs to no type button from indexing the list; it ends as a
    // cancelled question.
    if (sonuc >= 2 && sonuc - 2 < aktifler.size())
        co_return aktifler[sonuc - 2].id;
    co_return std::nullopt;
}

// Asks before a mark of "var" or "yok" ends a leave, and changes nothing itself: the caller sets
// izniBitir on a yes. The leave and the student come by value, so they stay valid while the window
// is open.
QCoro::Task<bool> PansiyonEkrani::izinliyeIsaretOnayi(QWidget *baglam, PansiyonIzni izin, Ogrenci ogrenci, QString durum)
{
    const bool var = durum == QLatin1String("var");
    PencereIskeleti p(baglam, QStringLiteral("izin_bitir_onayi"), ogrenci.tamAd() + QStringLiteral(" izinli"));
    auto *ikon = new QLabel(p.pencere);
    ikon->setPixmap(yoklama_ikonlari::resim(YoklamaIkonu::bavul, 30, kehribar));
    ikon->setAlignment(Qt::AlignHCenter);
    // The cast relies on the window's layout being a QVBoxLayout; index 0 puts the icon above what
    // the window already holds.
    static_cast<QVBoxLayout *>(p.pencere->layout())->insertWidget(0, ikon);
    p.yazi(izin.izinTuru + QStringLiteral(": ") + rapor_verileri::izinAraligi(izin), QStringLiteral("aralik"), 700);
    QString veren = QStringLiteral("İzni veren: ") + izin.veren;
    if (!izin.aciklama.isEmpty())
        veren += QStringLiteral("\nNot: ") + izin.aciklama;
    p.yazi(veren, QStringLiteral("veren"));
    p.yazi(var ? QStringLiteral("Öğrenci döndüyse \"Var\" işaretlenir ve izni bu yoklamadan itibaren biter. Önceki "
                                "yoklamalarda izinli kalır.")
               : QStringLiteral("Bu öğrenci izinli. Yok işaretlerseniz izni bu yoklamadan itibaren biter ve öğrenci "
                                "devamsız sayılır."),
           QStringLiteral("aciklama"), 400, true);
    p.dugme(QStringLiteral("vazgec"), QStringLiteral("Vazgeç"), QDialog::Rejected);
    QPushButton *onay = p.dugme(QStringLiteral("onay"),
                                var ? QStringLiteral("Öğrenci döndü, Var işaretle") : QStringLiteral("İzni bitir, Yok işaretle"),
                                QDialog::Accepted);
    ortak::rolVer(onay, DugmeRolu::birincil, var ? yesil : kirmizi);
    // Only the confirming button counts as a yes; closing the window in another way leaves the
    // leave as it is.
    co_return co_await ortak::pencereSonucu(p.pencere) == QDialog::Accepted;
}

// Turns a press into the request to write, asking what has to be asked first; none means that
// nothing is to be written. The caller must have checked gun_, which is read here at once. With
// "var" marked by hand, pressing "var" gives a request with an empty state, which clears the mark
// without a question, while pressing "yok" gives "yok".
QCoro::Task<std::optional<PansiyonEkrani::IsaretIstegi>>
PansiyonEkrani::isaretIstegi(QWidget *baglamAdresi, Ogrenci ogrenci, QString turId, QString istenen,
                             std::function<void(QString)> zatenIzinli)
{
    QPointer<PansiyonEkrani> ben(this);
    // The questions open over `baglam`, which may be closed under them.
    const QPointer<QWidget> baglam(baglamAdresi);
    IsaretIstegi istek;
    // Pressing the chosen button again clears the hand mark; a state that
    // only a leave gives is no hand mark.
    if (gun_->elleIsaret(ogrenci.id, turId) != istenen)
        istek.durum = istenen;
    if (istek.durum == QLatin1String("izinli")) {
        if (const std::optional<QString> ret = izindenIzinli(*gun_, ogrenci, turId)) {
            zatenIzinli(*ret);
            co_return std::nullopt;
        }
        const QList<PansiyonTuru> turler = gun_->izinTurleri;
        const std::optional<QString> tur = co_await izinTuruSor(baglam, turler, ogrenci);
        // The screen or the window under the question may have gone while it was open, so both are
        // tested before the answer is used.
        if (!ben || !baglam || !tur)
            co_return std::nullopt;
        // An empty answer leaves izinTurId unset, and tekIsaret then sends no type.
        if (!tur->isEmpty())
            istek.izinTurId = *tur;
    } else if (istek.durum) {
        if (const PansiyonIzni *izin = gun_->izin(ogrenci.id, turId)) {
            // Copied because the pointer leads into gun_, which a load can replace while the
            // question is open.
            const PansiyonIzni kopya = *izin;
            const QString durum = *istek.durum;
            const bool onay = co_await izinliyeIsaretOnayi(baglam, kopya, ogrenci, durum);
            if (!ben || !baglam || !onay)
                co_return std::nullopt;
            istek.izniBitir = true;
        }
    }
    co_return istek;
}

// Tells whether a mark needs a look at the service before it is written. That is so when it sets a
// state and the loaded day shows no leave for it, since a leave may have been entered after the
// load. Clearing a mark needs no look, nor does a request whose question about the leave has been
// answered.
bool PansiyonEkrani::servisteDenetlenir(const IsaretIstegi &istek, const QString &ogrenciId, const QString &turId) const
{
    return istek.durum && !istek.izniBitir && gun_ && !gun_->izin(ogrenciId, turId);
}

// Reads the day anew and looks for a leave that this screen does not know yet. Gives back the
// request, with izniBitir set where the user agreed to end the leave, or none when the mark must
// not be written. A failed read is not caught here, so both callers handle the exception.
QCoro::Task<std::optional<PansiyonEkrani::IsaretIstegi>>
PansiyonEkrani::servisteDenetle(QWidget *baglamAdresi, Ogrenci ogrenci, QString turId, IsaretIstegi istek,
                                std::function<void(QString)> zatenIzinli, std::function<void()> bulundu)
{
    QPointer<PansiyonEkrani> ben(this);
    const QPointer<QWidget> baglam(baglamAdresi);
    const PansiyonGunu servis = co_await denetim_.oku();
    if (!ben || !baglam)
        co_return std::nullopt;
    const PansiyonIzni *kapsayan = servis.izin(ogrenci.id, turId);
    if (!kapsayan)
        co_return istek;
    const PansiyonIzni izin = *kapsayan;
    // The found leave goes into the shown day only if that is the day just read. `bulundu` runs
    // first so that a row takes its early mark back; otherwise the question would open over a row
    // that already shows the new state.
    if (ben->gun_ && ben->gun_->tarih == servis.tarih) {
        bulundu();
        ben->gun_->izinKoy(izin);
        ben->insa();
    }
    if (istek.durum == QLatin1String("izinli")) {
        // A hand mark on the service hides its leave: "izinli" goes over it.
        if (const std::optional<QString> ret = izindenIzinli(servis, ogrenci, turId)) {
            zatenIzinli(*ret);
            co_return std::nullopt;
        }
        co_return istek;
    }
    const QString durum = *istek.durum;
    const bool onay = co_await izinliyeIsaretOnayi(baglam, izin, ogrenci, durum);
    if (!ben || !baglam || !onay)
        co_return std::nullopt;
    istek.izniBitir = true;
    co_return istek;
}

// Carries a press on a row to the service. The press becomes a request through isaretIstegi; it
// then either waits behind a write under way for the same row or starts the loop that writes it
// and whatever is pressed meanwhile. One such loop runs for a key at a time, with bekleyenler() as
// the guard.
QCoro::Task<> PansiyonEkrani::isaretle(Ogrenci ogrenci, QString istenen)
{
    if (!seciliTur_ || !gun_)
        co_return;
    if (!gun_->duzenlenebilir) {
        ortak::bildir(this,
                      QStringLiteral("Bu günün yoklaması yalnızca görüntülenebilir; yalnızca bugünün yoklaması "
                                     "değiştirilebilir."),
                      true);
        co_return;
    }
    const QString turId = *seciliTur_;
    const QString bekleyen = anahtar(ogrenci.id, turId);
    QPointer<PansiyonEkrani> ben(this);
    // Kept to recognise the day after each wait, as gun_ may hold another one by then.
    const QString gunTarihi = gun_->tarih;
    // What the row showed before the press: a failed write puts it back.
    ElleIsaret onceki{gun_->elleIsaret(ogrenci.id, turId), std::nullopt};
    // The type is kept beside the state, so that an "izinli" put back gets its leave type again.
    if (const QHash<QString, QString> turleri = gun_->izinTurIdleri.value(ogrenci.id); turleri.contains(turId))
        onceki.izinTurId = turleri.value(turId);
    const std::function<void(QString)> zatenIzinli = [ben](const QString &metin) { ortak::bildir(ben, metin); };
    // A press on a student whose mark is being written means what the row
    // shows now: pressed on an "Y" on its way, "V" means present.
    const std::optional<IsaretIstegi> istek = co_await isaretIstegi(this, ogrenci, turId, istenen, zatenIzinli);
    if (!ben || !istek)
        co_return;
    // The day may have changed under the question.
    if (!ben->gun_ || ben->gun_->tarih != gunTarihi || !ben->gun_->duzenlenebilir)
        co_return;
    // Tested after the question and not before it, since another press may have started a write
    // while it was open.
    if (ben->bekleyenler().contains(bekleyen)) {
        // Its turn comes when the write under way has been answered: the
        // last mark the user leaves on the row is the one the service keeps
        // (it takes the place of one that waited before it).
        ben->siradakiler_.insert(bekleyen, *istek);
        ben->yankiGoster(bekleyen, {ogrenci.id, turId, gunTarihi, istek->durum, istek->izinTurId});
        co_return;
    }
    // From here until isaretBitti, further presses on this row land in siradakiler_ and are
    // written by the loop below.
    ben->isaretBekliyor(bekleyen);
    IsaretIstegi yazilan = *istek;
    for (;;) {
        const bool yazildi = co_await ben->isaretiYaz(ogrenci, turId, gunTarihi, yazilan, onceki, zatenIzinli);
        if (!ben)
            co_return;
        // Taken out of the map, so a waiting mark is handled once and the next press finds the
        // place free.
        const std::optional<IsaretIstegi> sira = ben->siradakiler_.contains(bekleyen)
                                                      ? std::optional(ben->siradakiler_.take(bekleyen))
                                                      : std::nullopt;
        // A mark that was not written takes the marks made over it with
        // it: its "Kaydedilemedi" (or the question that stopped it) says
        // that none was recorded, and the row shows what it showed before.
        if (!yazildi) {
            // Without a waiting mark there is nothing to take back here. With one, its echo has
            // changed the row, so the last state that the service took returns.
            if (sira && ben->gun_ && ben->gun_->tarih == gunTarihi)
                ben->gun_->isaretle(ogrenci.id, turId, onceki.durum, onceki.izinTurId);
            break;
        }
        // A written mark becomes the one to return to. Starting from an unmarked row, "var" is
        // written and onceki becomes "var"; if the "yok" pressed after it fails, the row goes back
        // to "var" and not to unmarked.
        onceki.durum = yazilan.durum;
        onceki.izinTurId = yazilan.durum == QLatin1String("izinli") ? yazilan.izinTurId : std::nullopt;
        // A waiting mark is dropped when another day is shown by now or the day can no longer be
        // changed.
        if (!sira || !ben->gun_ || ben->gun_->tarih != gunTarihi || !ben->gun_->duzenlenebilir)
            break;
        // Pressed away and back again: what the service has already.
        if (sira->durum == onceki.durum && (sira->durum != QLatin1String("izinli") || sira->izinTurId == onceki.izinTurId)
            && !sira->izniBitir)
            break;
        yazilan = *sira;
    }
    // The echo and the pending state are removed before the redraw, or the row would still be
    // drawn as being written.
    ben->yankilar_.remove(bekleyen);
    ben->isaretBitti(bekleyen);
    ben->insa();
}

// Writes one mark: shows it at once, checks it against the service where needed, sends it, and
// reloads the day if a leave was ended. True means that the service answered the write; false
// covers a failure, a cancelled question and a screen that has gone, and stops the loop in
// isaretle.
QCoro::Task<bool> PansiyonEkrani::isaretiYaz(Ogrenci ogrenci, QString turId, QString gunTarihi, IsaretIstegi yazilan,
                                             ElleIsaret onceki, std::function<void(QString)> zatenIzinli)
{
    QPointer<PansiyonEkrani> ben(this);
    const QString bekleyen = anahtar(ogrenci.id, turId);
    yankiGoster(bekleyen, {ogrenci.id, turId, gunTarihi, yazilan.durum, yazilan.izinTurId});
    // Only the day the mark was made on is put back: another day may have
    // been loaded while the service was asked about the mark.
    const std::function<void()> geriAl = [ben, bekleyen, ogrenci, turId, gunTarihi, onceki] {
        ben->yankilar_.remove(bekleyen);
        if (ben->gun_ && ben->gun_->tarih == gunTarihi)
            ben->gun_->isaretle(ogrenci.id, turId, onceki.durum, onceki.izinTurId);
    };
    if (servisteDenetlenir(yazilan, ogrenci.id, turId)) {
        std::optional<IsaretIstegi> denetlenen;
        // Carried out of the handler, so that the screen is tested for being gone before the error
        // is reported on it.
        std::exception_ptr hata;
        try {
            denetlenen = co_await servisteDenetle(this, ogrenci, turId, yazilan, zatenIzinli, geriAl);
        } catch (...) {
            hata = std::current_exception();
        }
        if (!ben)
            co_return false;
        if (hata)
            ben->isaretKaydedilemedi(gunTarihi, geriAl, hata);
        // Empty after a failed check as well as after a refusal or a cancelled question; in none
        // of these is the mark sent.
        if (!denetlenen)
            co_return false;
        // Shown again where a leave found meanwhile took it back for the
        // question; written whichever day is shown now.
        yazilan = *denetlenen;
        ben->yankiGoster(bekleyen, {ogrenci.id, turId, gunTarihi, yazilan.durum, yazilan.izinTurId});
    }
    const std::optional<QString> &hedef = yazilan.durum;
    // Checked above against the day read for it.
    const std::optional<Json> cevap = co_await ben->isaretGonder(
        bekleyen, tekIsaret(ogrenci.id, turId, hedef, yazilan.izinTurId, yazilan.izniBitir), geriAl, std::nullopt);
    if (!ben || !cevap)
        co_return false;
    // Ending a leave changes more than this mark, since later roll calls lose it too, so the day
    // is loaded again. The state is set here, because izniBitir goes only with "var" or "yok".
    if (yazilan.izniBitir) {
        ortak::bildir(ben, izinBitirildiMetni(ogrenci, *hedef));
        co_await ben->yukle();
    }
    co_return true;
}

// Writes a mark from the number pad. The questions and the check at the service must be over,
// because this sends the request as it is. An error is thrown on to the caller after the next
// write in line has been released.
QCoro::Task<> PansiyonEkrani::yaz(Ogrenci ogrenci, QString turId, std::optional<QString> durum,
                                  std::optional<QString> izinTurId, bool izniBitir)
{
    QPointer<PansiyonEkrani> ben(this);
    const QString bekleyen = anahtar(ogrenci.id, turId);
    // The marks of a student at a roll call go out one after another ("Yok"
    // and then "Var" pressed while the first is on its way): the service
    // ends with the one pressed last, and the answers come in the same turn.
    const std::shared_ptr<PanoYazmasi> onceki = panoYazmalari_.value(bekleyen).lock();
    const auto bu = std::make_shared<PanoYazmasi>();
    // Entered before waiting, so that each press waits for the one just before it: of three quick
    // presses the second waits for the first and the third for the second.
    panoYazmalari_.insert(bekleyen, bu);
    // A write that has finished sends no second signal, so waiting for it would not end; bitti
    // tells the two cases apart.
    if (onceki && !onceki->bitti)
        co_await qCoro(onceki.get(), &PanoYazmasi::tamamlandi);
    // A row's mark on its way shows over the pad's answer until its own
    // answer.
    const std::function<void(const Json &)> aldi = [this, ogrenci, turId, durum, izinTurId, bekleyen](const Json &) {
        // Runs on the service's answer. The day may be gone by then, and a row's pending mark
        // keeps its place on the screen.
        if (gun_ && !bekleyenler().contains(bekleyen))
            gun_->isaretle(ogrenci.id, turId, durum, izinTurId);
    };
    std::exception_ptr hata;
    if (ben) {
        try {
            co_await ben->numaradanGonder(tekIsaret(ogrenci.id, turId, durum, izinTurId, izniBitir), aldi, std::nullopt);
        } catch (...) {
            hata = std::current_exception();
        }
    }
    // Set and signalled after success and failure alike, or a write waiting for this one would
    // stay suspended. The flag comes first, so whoever looks after the signal sees it as finished.
    bu->bitti = true;
    Q_EMIT bu->tamamlandi();
    if (hata)
        std::rethrow_exception(hata);
    if (!ben)
        co_return;
    ben->insa();
    if (izniBitir)
        co_await ben->yukle();
}

QCoro::Task<> PansiyonEkrani::numaraPaneli()
{
    if (!seciliTur_)
        co_return;
    co_await numaraPaneliAc(QStringLiteral("Numara ile pansiyon yoklaması — ") + turAdi(), QStringLiteral("Pansiyon"));
}

QWidget *PansiyonEkrani::numaraDugmeleri(QWidget *baglam, const Ogrenci &ogrenci, NumaraPaneli::Tamam tamam)
{
    if (!gun_ || !seciliTur_)
        return nullptr;
    // Uses the state and not the hand mark, so "İzinli" shows as chosen for a student who is only
    // under a leave. Pressing it then does not clear anything but is refused by izindenIzinli.
    const std::optional<QString> durum = gun_->durum(ogrenci.id, *seciliTur_);
    QWidget *satir = yoklama_parcalari::panoSatiri(baglam);
    const QList<std::pair<QString, QString>> dugmeler{{QStringLiteral("var"), QStringLiteral("Var")},
                                                      {QStringLiteral("yok"), QStringLiteral("Yok")},
                                                      {QStringLiteral("izinli"), QStringLiteral("İzinli")}};
    // The pad, not the card: the card is built anew with every digit and
    // every answer, also while a question about a leave is open over it.
    QPointer<QWidget> panel(baglam->window());
    for (const auto &[deger, etiket] : dugmeler) {
        QPushButton *b = yoklama_parcalari::panoDugmesi(satir, QStringLiteral("numara_") + deger, etiket,
                                                        PansiyonListesi::durumRengi(deger), durum == deger);
        const QString istenen = deger;
        connect(b, &QPushButton::clicked, this,
                [this, panel, ogrenci, istenen, tamam] { numaradanIsaretle(panel, ogrenci, istenen, tamam); });
    }
    return satir;
}

// Carries a press on the number pad through the same questions as a row, but reports through
// `tamam`, whose second argument is true for an error. It ends early without a word when the
// screen or the pad has been closed.
QCoro::Task<> PansiyonEkrani::numaradanIsaretle(QPointer<QWidget> baglam, Ogrenci ogrenci, QString istenen,
                                                NumaraPaneli::Tamam tamam)
{
    if (!gun_ || !seciliTur_ || !baglam)
        co_return;
    QPointer<PansiyonEkrani> ben(this);
    const QString turId = *seciliTur_;
    // The same button pressed again while its press asks or checks adds
    // nothing: the answer to the first answers both.
    const auto tutus = panoIsaretleri_.al(ogrenci.id + QLatin1Char('/') + turId + QLatin1Char('/') + istenen);
    if (!tutus)
        co_return;
    const std::function<void(QString)> zatenIzinli = [tamam](const QString &metin) { tamam(metin, false); };
    QWidget *pano = baglam;
    std::optional<IsaretIstegi> istek = co_await isaretIstegi(pano, ogrenci, turId, istenen, zatenIzinli);
    if (!ben || !baglam)
        co_return;
    // The check belongs here because yaz makes none. Its callback is empty, as the pad has shown
    // no early mark that would have to be taken back.
    if (istek && ben->servisteDenetlenir(*istek, ogrenci.id, turId)) {
        std::optional<QString> hata;
        try {
            istek = co_await ben->servisteDenetle(pano, ogrenci, turId, *istek, zatenIzinli, [] {});
        } catch (const std::exception &h) {
            hata = QStringLiteral("Kaydedilemedi: ") + api::hataMetni(h);
        }
        if (!ben || !baglam)
            co_return;
        // A check that failed leaves open whether a leave covers the student, so nothing is
        // written and the pad shows the error.
        if (hata) {
            tamam(*hata, true);
            co_return;
        }
    }
    if (!istek) {
        // Nothing was marked (a question about the leave was cancelled):
        // the next digit goes on with the number shown.
        if (auto *panel = qobject_cast<NumaraPaneli *>(baglam.data()))
            panel->tuslar()->siradakiIcin(false);
        co_return;
    }
    const IsaretIstegi i = *istek;
    // Named before the await: the compiler destroys such temporaries twice.
    const std::function<QCoro::Task<>()> yazma = [ben, ogrenci, turId, i] {
        return ben->yaz(ogrenci, turId, i.durum, i.izinTurId, i.izniBitir);
    };
    // The key ends with the state to be written and not with the button pressed: clearing the mark
    // of student "17" at roll call "3" gives "17/3/", setting it to "var" gives "17/3/var".
    co_await panodanYaz(ogrenci.id + QLatin1Char('/') + turId + QLatin1Char('/') + i.durum.value_or(QString()), yazma,
                        tamam,
                        ogrenci.tamAd() + QStringLiteral(": ") + i.durum.value_or(QStringLiteral("işaret kaldırıldı"))
                            + QLatin1Char('.'));
}

// Marks everybody still unmarked as present, within the group and the search now shown, after a
// question that names their number. The result message offers an undo that goes through
// topluKaldir.
QCoro::Task<> PansiyonEkrani::kalanlariVarYap()
{
    if (!gun_ || !seciliTur_)
        co_return;
    const QString turId = *seciliTur_;
    QStringList hedefler;
    for (const Ogrenci &o : suzulmus()) {
        // The state also covers leaves, so a student under a leave is not a target; those off the
        // boarding list are left out too.
        if (o.pansiyon && !gun_->durum(o.id, turId))
            hedefler.append(o.id);
    }
    if (hedefler.isEmpty())
        co_return;
    QPointer<PansiyonEkrani> ben(this);
    const QString metin = turAdi() + QStringLiteral(" yoklamasında işaretlenmemiş ") + QString::number(hedefler.size())
                          + QStringLiteral(" öğrenci \"var\" olarak işaretlenecek") + suzgecMetni()
                          + QStringLiteral(". Yok ya da izinli işaretlediğiniz öğrenciler değişmez.");
    const bool evet = co_await ortak::sor(this, QStringLiteral("Kalanların hepsi var"), metin, QStringLiteral("Vazgeç"),
                                          QStringLiteral("Hepsi var"));
    if (!ben || !evet)
        co_return;
    Json govde = Json::object();
    govde["tur_id"] = turId.toStdString();
    govde["durum"] = "var";
    govde["ogrenci_idler"] = kimlikler(hedefler);
    // Sent along because a student who was unmarked when the list was made may have been marked
    // while the question was open.
    govde["sadece_isaretsiz"] = true;
    const std::function<void(const Json &)> bitince = [ben, turId](const Json &cevap) {
        // The undo uses the ids from the answer and not `hedefler`, so it covers only those the
        // service names as marked.
        QStringList isaretlenen;
        if (const auto it = cevap.find("ogrenci_idler"); it != cevap.end() && it->is_array()) {
            for (const Json &id : *it) {
                if (id.is_string())
                    isaretlenen.append(QString::fromStdString(id.get<std::string>()));
            }
        }
        const auto geriAl = [ben, turId, isaretlenen] {
            if (!ben)
                return;
            QList<std::pair<QString, QString>> isaretler;
            for (const QString &id : isaretlenen)
                isaretler.append({id, QStringLiteral("var")});
            // Passes "var" as the mark seen, so a student changed to "yok" in the meantime keeps
            // that mark when the undo runs.
            ben->topluKaldir(turId, isaretler, true);
        };
        QString eylem;
        // Without ids in the answer there is nothing to undo, and the message comes without the
        // button.
        if (!isaretlenen.isEmpty())
            eylem = QStringLiteral("GERİ AL");
        ortak::bildir(ben, QString::number(adet(cevap, isaretlenen.size())) + QStringLiteral(" öğrenci var olarak işaretlendi."),
                      yesil, eylem, geriAl, geriAlmaSuresi);
    };
    co_await ben->topluYaz(govde, bitince);
}

QCoro::Task<> PansiyonEkrani::isaretleriKaldir()
{
    if (!gun_ || !seciliTur_)
        co_return;
    const QString turId = *seciliTur_;
    QList<Ogrenci> hedefler;
    for (const Ogrenci &o : suzulmus()) {
        // Takes hand marks only: a student who is "izinli" just through a leave has no mark that
        // could be cleared.
        if (gun_->elleIsaret(o.id, turId))
            hedefler.append(o);
    }
    if (hedefler.isEmpty())
        co_return;
    // Counted over the targets alone, so the question states what will be removed and not the
    // totals of the day.
    const PansiyonSayilari s = gun_->sayilar(turId, hedefler);
    QString metin = turAdi() + QStringLiteral(" yoklamasında ") + QString::number(hedefler.size())
                    + QStringLiteral(" öğrencinin işareti kaldırılacak") + suzgecMetni();
    // suzgecMetni names only the group, so a search that narrows the targets has to be mentioned
    // separately.
    if (!aramaAlani()->text().trimmed().isEmpty())
        metin += QStringLiteral(" (aramaya uyanlar)");
    metin += QStringLiteral(": ") + QString::number(s.varSayisi) + QStringLiteral(" var, ") + QString::number(s.yok)
             + QStringLiteral(" yok, ") + QString::number(s.izinli)
             + QStringLiteral(" izinli. Öğrenciler işaretsiz kalır; yeniden işaretleyebilirsiniz. Tarih aralıklı izni "
                              "olanlar izinli görünmeye devam eder.");
    QPointer<PansiyonEkrani> ben(this);
    const bool evet = co_await ortak::sor(this, QStringLiteral("İşaretleri kaldır"), metin, QStringLiteral("Vazgeç"),
                                          QStringLiteral("Kaldır"), std::nullopt, kirmizi);
    if (!ben || !evet)
        co_return;
    QList<std::pair<QString, QString>> isaretler;
    for (const Ogrenci &o : hedefler)
        isaretler.append({o.id, ben->gun_->elleIsaret(o.id, turId).value_or(QString())});
    co_await ben->topluKaldir(turId, isaretler);
}

// Clears hand marks in bulk, both for the clearing button and for the undo. `gorulen` pairs each
// student with the mark that was shown, and `geriAlma` changes only the wording of the result.
QCoro::Task<> PansiyonEkrani::topluKaldir(QString turId, QList<std::pair<QString, QString>> gorulen, bool geriAlma)
{
    QPointer<PansiyonEkrani> ben(this);
    Json govde = Json::object();
    govde["tur_id"] = turId.toStdString();
    govde["durum"] = nullptr;
    const std::function<void(const Json &)> bitince = [ben, geriAlma](const Json &cevap) {
        const QString sayi = QString::number(adet(cevap, 0));
        QString metin = sayi + QStringLiteral(" öğrencinin işareti kaldırıldı.");
        if (geriAlma)
            metin = QStringLiteral("Toplu işaretleme geri alındı (") + sayi + QStringLiteral(" öğrenci).");
        ortak::bildir(ben, metin);
    };
    // Exactly the marks as they were shown, that still stand: a student
    // marked since, on this screen or by another administrator whose mark
    // this screen has not loaded yet, keeps the new mark. The service says
    // what stands; this screen adds its own marks whose writes may not have
    // reached it yet.
    ++topluSayisi_;
    // Shows the screen with a bulk action under way. topluYaz raises the count once more for
    // itself, so it runs 1, 2, 1, 0, and a queued action cannot start between the check and the
    // write.
    insa();
    std::optional<PansiyonGunu> servis;
    try {
        servis = co_await denetim_.oku();
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    if (ben && servis) {
        // The screen's own marks have a say only if it shows the day that was read; otherwise the
        // service's marks decide alone.
        const bool ayniGun = ben->gun_ && ben->gun_->tarih == servis->tarih;
        QStringList ogrenciIdler;
        // An empty text in `gorulen` equals no mark and not even an absent one, so such a student
        // is left out.
        for (const auto &[id, isaret] : std::as_const(gorulen)) {
            if (servis->elleIsaret(id, turId) == isaret && (!ayniGun || ben->gun_->elleIsaret(id, turId) == isaret))
                ogrenciIdler.append(id);
        }
        // When nothing that was shown still stands, no request is sent. The message reports 0, and
        // the reload brings in the marks that took their place.
        if (ogrenciIdler.isEmpty()) {
            bitince(Json{{"adet", 0}});
            co_await ben->yukle();
        } else {
            govde["ogrenci_idler"] = kimlikler(ogrenciIdler);
            co_await ben->topluYaz(govde, bitince);
        }
    }
    if (ben)
        ben->topluBitti();
}

// Sends a bulk body and on success calls `bitince` with the answer before the day is loaded again.
// On failure `bitince` is not called, the error is shown and the day stays as loaded.
QCoro::Task<> PansiyonEkrani::topluYaz(Json govde, std::function<void(const Json &)> bitince)
{
    QPointer<PansiyonEkrani> ben(this);
    ++topluSayisi_;
    insa();
    std::optional<QString> hata;
    bool yeniden = false;
    try {
        const Json cevap = co_await topluGonder(govde);
        if (ben) {
            bitince(cevap);
            yeniden = true;
        }
    } catch (const std::exception &h) {
        hata = api::hataMetni(h);
    }
    if (ben && hata)
        ortak::bildir(ben, *hata, true);
    // Loaded outside the try block, so that an exception from the reload is not reported as a
    // failed write.
    if (ben && yeniden)
        co_await ben->yukle();
    // Comes last, so a queued action starts only after the reload and works on the new marks.
    if (ben)
        ben->topluBitti();
}

// Runs a bulk action at once when none is under way and otherwise keeps it for topluBitti. There
// is one place only, so a later action replaces the one that waited.
void PansiyonEkrani::topluSirayaAl(std::function<QCoro::Task<>()> eylem)
{
    if (topluSayisi_ == 0)
        eylem();
    else
        siradakiToplu_ = std::move(eylem);
}

// Must be called once for each time topluSayisi_ was raised; a missed call would leave the queued
// action waiting.
void PansiyonEkrani::topluBitti()
{
    --topluSayisi_;
    insa();
    // The place is emptied before the action runs, so an action queued while it runs is kept and
    // this one is not started twice.
    if (topluSayisi_ == 0 && siradakiToplu_)
        std::exchange(siradakiToplu_, {})();
}
