/*
 * Opens a document, a set of pictures or a web link on a board and steers that display from afar.
 * The openers check the choice, send it through the session and end in oturumla, which turns the
 * answer into a TahtaGosterim holding the display's session id. From then on durumuYenile copies
 * the reported status into the fields, while commands pass through kontrol, some of them changing
 * the fields before the board has answered. The queue, kontrolGidiyor_ and bitti_ tie commands to
 * bitir: one control travels at a time, and none is queued once the end has begun. The object may
 * be deleted during a wait, so coroutines that touch it afterwards hold a QPointer.
 */
#include "cekirdek/tahta/goster.h"

#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/tahta/tahta.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QCoro/QCoroSignal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A number cut to a whole number within the int range.
int tamSayi(double deger)
{
    // Converting NaN to int is undefined and the clamp below would not catch it, so it becomes 0
    // first.
    if (std::isnan(deger))
        return 0;
    // The clamp comes before the cast because casting an out-of-range double is undefined: -2.7
    // gives -2, 1e10 gives 2147483647.
    return int(std::clamp(std::trunc(deger), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// True only for a JSON true. A missing key, null, 1 or the text "true" all count as false, so a
// wrong kind here never stops the reading of a status.
bool dogru(const Json &nesne, const char *anahtar)
{
    const auto it = nesne.find(anahtar);
    return it != nesne.end() && it->is_boolean() && it->get<bool>();
}

// A key that may be absent or null, else must hold a number: none for
// absent or null, false when it holds anything else.
bool sayiOku(const Json &nesne, const char *anahtar, std::optional<double> &deger)
{
    const auto it = nesne.find(anahtar);
    // Cleared before the key is looked at, because durumuUygula passes the same variable for
    // several keys and one key's value must not pass for the next one's.
    deger.reset();
    if (it == nesne.end() || it->is_null())
        return true;
    if (!it->is_number())
        return false;
    deger = it->get<double>();
    return true;
}

// Goes by the text after the last dot, in any case: "rapor.PDF" passes, "rapor.pdf.zip" does not.
bool belgeAdi(const QString &ad)
{
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    return nokta >= 0 && TahtaGosterim::belgeUzantilari().contains(ad.mid(nokta + 1).toLower());
}

// Messages and the upload use this bare name, so the folders of the user's computer stay out of
// both.
QString dosyaAdi(const QString &yol)
{
    return QFileInfo(yol).fileName();
}

// A file's bytes, at most `enCok` of them.
QByteArray oku(const QString &yol, qint64 enCok)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw GosterimHatasi(QLatin1Char('"') + dosyaAdi(yol) + QStringLiteral("\" okunamadı."));
    // A negative limit reads the whole file.
    QByteArray bayt = enCok < 0 ? f.readAll() : f.read(enCok);
    // A failed read gives a short or empty array and does not throw, so the error state is asked
    // afterwards; otherwise a cut-off file would be sent as if whole.
    if (f.error() != QFileDevice::NoError)
        throw GosterimHatasi(QLatin1Char('"') + dosyaAdi(yol) + QStringLiteral("\" okunamadı."));
    return bayt;
}

QString baglantiMesaji()
{
    return QStringLiteral("Yalnızca http:// ya da https:// ile başlayan bağlantılar açılabilir.");
}

} // namespace

// The UTF-8 copy is kept as a member because what() hands out a pointer into it. It is made from
// mesaj_, which is declared first and so already filled, and not from the parameter, which has
// been moved from.
GosterimHatasi::GosterimHatasi(QString mesaj)
    : mesaj_(std::move(mesaj))
    , metin_(mesaj_.toUtf8())
{
}

// The endings are in lower case because belgeAdi lowers a name's ending before looking it up.
const QStringList &TahtaGosterim::belgeUzantilari()
{
    static const QStringList liste{QStringLiteral("pdf"),  QStringLiteral("pptx"), QStringLiteral("ppt"),
                                   QStringLiteral("ppsx"), QStringLiteral("pps"),  QStringLiteral("odp"),
                                   QStringLiteral("docx"), QStringLiteral("doc"),  QStringLiteral("odt"),
                                   QStringLiteral("rtf")};
    return liste;
}

QStringList TahtaGosterim::secilebilir()
{
    return belgeUzantilari()
        + QStringList{QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                      QStringLiteral("webp"), QStringLiteral("gif"),  QStringLiteral("bmp")};
}

QString TahtaGosterim::uzantisiz(const QString &ad)
{
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    return nokta <= 0 ? ad : ad.left(nokta);
}

// For an upload the address is its file name, so the same test serves documents and links.
bool TahtaGosterim::sunu(const QString &adres)
{
    const qsizetype nokta = adres.lastIndexOf(QLatin1Char('.'));
    if (nokta < 0)
        return false;
    static const QStringList sunular{QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("pps"),
                                     QStringLiteral("ppsx"), QStringLiteral("odp")};
    return sunular.contains(adres.mid(nokta + 1).toLower());
}

QString TahtaGosterim::boyutMesaji()
{
    return QStringLiteral("Dosya çok büyük. Tahtada en çok 60 MB dosya açılabilir.");
}

QString TahtaGosterim::turMesaji()
{
    return QStringLiteral("Tahtada yalnızca PDF, Word ve PowerPoint dosyaları açılabilir.");
}

QString TahtaGosterim::karisikMesaji()
{
    return QStringLiteral("Birden çok dosya ancak hepsi görselse birlikte açılabilir. Belgeyi tek seçin.");
}

// The session is kept by reference and used by later polls and commands, so it must outlive this
// object.
TahtaGosterim::TahtaGosterim(Oturum &oturum, QString tahtaId, QString tahtaAdi, QString gosterimOturumu, bool belge,
                             QString adres, QObject *ebeveyn)
    : QObject(ebeveyn)
    , oturum_(oturum)
    , tahtaId_(std::move(tahtaId))
    , tahtaAdi_(std::move(tahtaAdi))
    , gosterimOturumu_(std::move(gosterimOturumu))
    , belge_(belge)
    , adres_(std::move(adres))
{
}

// --- Openers

QCoro::Task<TahtaGosterim::Gosterim> TahtaGosterim::dosyaAc(Oturum &oturum, QString tahtaAdi, QString tahtaId,
                                                            DosyaSecici secici)
{
    const QStringList yollar = co_await secici(secilebilir());
    if (yollar.isEmpty())
        co_return Gosterim();

    // A single picture does not take this branch: it goes on to the picture path below and becomes
    // a one-picture PDF.
    if (yollar.size() == 1 && !gorsel_pdf::gorselMi(dosyaAdi(yollar.front()))) {
        const QString yol = yollar.front();
        // A document is checked on disk before a byte of it is read.
        if (QFileInfo(yol).size() > enBuyukBoyut)
            throw GosterimHatasi(boyutMesaji());
        if (!belgeAdi(dosyaAdi(yol)))
            throw GosterimHatasi(turMesaji());
        // One byte above the limit is asked for, so that a file that grew after the size check is
        // still noticed: 62914561 bytes fail the test in dosyaGonder, while a read cut at the
        // limit would pass as a complete file.
        QByteArray bayt = oku(yol, enBuyukBoyut + 1);
        co_return co_await dosyaGonder(oturum, dosyaAdi(yol), std::move(bayt), tahtaAdi, tahtaId);
    }

    // All names are checked before any picture is read, so a mixed choice is refused without
    // loading files.
    for (const QString &yol : yollar) {
        if (!gorsel_pdf::gorselMi(dosyaAdi(yol)))
            throw GosterimHatasi(karisikMesaji());
    }
    QList<gorsel_pdf::Gorsel> gorseller;
    for (const QString &yol : yollar)
        gorseller.append({dosyaAdi(yol), oku(yol, -1)});
    co_return co_await gorselleriGonder(oturum, std::move(gorseller), tahtaAdi, tahtaId);
}

QCoro::Task<TahtaGosterim::Gosterim> TahtaGosterim::dosyaGonder(Oturum &oturum, QString ad, QByteArray bayt,
                                                                QString tahtaAdi, QString tahtaId)
{
    // Tested here too, because a PDF joined from pictures arrives unmeasured and dosyaAc may pass
    // one byte too many.
    if (bayt.size() > enBuyukBoyut)
        throw GosterimHatasi(boyutMesaji());
    if (!belgeAdi(ad))
        throw GosterimHatasi(turMesaji());
    // parca encodes the board id as a single path piece and throws for an empty id, "." or "..",
    // before anything is sent.
    const QString yol = QStringLiteral("/v1/tahtalar/") + tahta::parca(tahtaId) + QStringLiteral("/dosya?ad=")
        + goster::sorguDegeri(ad);
    auto cagri = [yol, bayt](ApiIstemcisi &api) { return api.postBayt(yol, bayt); };
    Json cevap = co_await oturum.istek(cagri);
    co_return co_await oturumla(oturum, std::move(cevap), tahtaAdi, tahtaId, true, ad);
}

QCoro::Task<TahtaGosterim::Gosterim> TahtaGosterim::gorselleriGonder(Oturum &oturum,
                                                                     QList<gorsel_pdf::Gorsel> gorseller,
                                                                     QString tahtaAdi, QString tahtaId)
{
    // The name must be built before the list is moved into the PDF maker. One picture "deney.jpg"
    // gives "deney.pdf"; three give "Görseller (3).pdf".
    const QString ad = gorseller.size() == 1 ? uzantisiz(gorseller.front().ad) + QStringLiteral(".pdf")
                                             : QStringLiteral("Görseller (%1).pdf").arg(gorseller.size());
    QByteArray pdf;
    // A picture failure is carried out of the handler as text and thrown again as GosterimHatasi,
    // so callers get the same type for it as for a refused document, and goster::hataMetni can
    // show its message.
    std::optional<QString> hata;
    try {
        pdf = co_await gorsel_pdf::gorsellerdenPdf(std::move(gorseller));
    } catch (const GorselHatasi &h) {
        hata = h.mesaj();
    }
    if (hata)
        throw GosterimHatasi(*hata);
    co_return co_await dosyaGonder(oturum, ad, std::move(pdf), tahtaAdi, tahtaId);
}

QCoro::Task<TahtaGosterim::Gosterim> TahtaGosterim::baglantiAc(Oturum &oturum, QString adres, QString tahtaAdi,
                                                               QString tahtaId)
{
    // The board's browser opens only web pages: no scripts, files or other
    // schemes, and no addresses that carry a password.
    if (!tahta::acilabilirBaglanti(adres))
        throw GosterimHatasi(baglantiMesaji());
    const QString yol = QStringLiteral("/v1/tahtalar/") + tahta::parca(tahtaId) + QStringLiteral("/baglanti");
    auto cagri = [yol, adres](ApiIstemcisi &api) { return api.post(yol, Json{{"adres", adres.toStdString()}}); };
    Json cevap = co_await oturum.istek(cagri);
    co_return co_await oturumla(oturum, std::move(cevap), tahtaAdi, tahtaId, false, adres);
}

// Last step of both dosyaGonder and baglantiAc. The belge flag tells the two apart, and adres
// holds the file name for a document or the link itself.
QCoro::Task<TahtaGosterim::Gosterim> TahtaGosterim::oturumla(Oturum &oturum, Json cevap, QString tahtaAdi,
                                                             QString tahtaId, bool belge, QString adres)
{
    const auto it = cevap.find("oturum");
    if (it == cevap.end() || !it->is_string())
        throw TurHatasi("gösterim oturumu yok");
    const QString gosterimOturumu = QString::fromStdString(it->get<std::string>());
    // A session id that cannot name its own resource could never be polled.
    tahta::parca(gosterimOturumu);
    co_return std::make_unique<TahtaGosterim>(oturum, tahtaId, tahtaAdi, gosterimOturumu, belge, adres);
}

// --- The session

QString TahtaGosterim::yol(const QString &son) const
{
    // Only the board id is encoded here; `son` is added as it is, so a caller encodes whatever
    // variable piece it puts into it.
    return QStringLiteral("/v1/tahtalar/") + tahta::parca(tahtaId_) + son;
}

QCoro::Task<> TahtaGosterim::durumuYenile()
{
    if (bitti_)
        co_return;
    // The remote may be closed while the request is under way; the pointer then turns null and the
    // answer is dropped.
    QPointer<TahtaGosterim> ben(this);
    Json cevap;
    try {
        // Built inside the try so that a throw from parca also ends the poll quietly.
        const QString y = yol(QStringLiteral("/goster/") + tahta::parca(gosterimOturumu_));
        auto cagri = [y](ApiIstemcisi &api) { return api.get(y); };
        cevap = co_await oturum_.istek(cagri);
    } catch (...) {
        co_return;
    }
    if (ben)
        ben->durumuUygula(cevap);
}

bool TahtaGosterim::durumuUygula(const Json &d)
{
    // value() throws on anything but an object, hence the test. Such an answer gives a null state,
    // enters neither branch and leaves the fields alone.
    const Json durum = d.is_object() ? d.value("durum", Json()) : Json();
    if (durum == "hata") {
        // A missing or null message clears the earlier one, so an old reason is not shown for a
        // new error.
        const auto m = d.find("mesaj");
        if (m == d.end() || m->is_null())
            mesaj_.reset();
        else if (m->is_string())
            mesaj_ = QString::fromStdString(m->get<std::string>());
        else
            return false;
    } else if (durum == "hazir") {
        mesaj_.reset();
        hazir_ = true;
        // A numeric "konum" marks a medium with time and volume; without it the answer is read as
        // one about pages.
        const auto k = d.find("konum");
        if (k != d.end() && k->is_number()) {
            konum_ = k->get<double>();
            std::optional<double> deger;
            if (!sayiOku(d, "sure", deger))
                return false;
            sure_ = deger;
            duraklatildi_ = dogru(d, "duraklatildi");
            if (!sayiOku(d, "ses", deger))
                return false;
            // An absent volume keeps the last known one, unlike the duration above, which is
            // cleared.
            if (deger)
                ses_ = deger;
            sessiz_ = dogru(d, "sessiz");
            if (!sayiOku(d, "yas_ms", deger))
                return false;
            // "yas_ms" is the age of the report, so the position's time is set back by it: with
            // 1500, the next estimate already starts 1.5 seconds further on. The clamp keeps the
            // cast to qint64 in range.
            const double yas = std::clamp(deger.value_or(0), -1e12, 1e12);
            konumZamani_ = saat_().addMSecs(-qint64(yas));
        } else {
            // A missing page keeps the current one, while a missing total clears the old total and
            // with it the upper stop in sonraki.
            if (const auto s = d.find("sayfa"); s != d.end() && s->is_number())
                sayfa_ = tamSayi(s->get<double>());
            std::optional<double> deger;
            if (!sayiOku(d, "toplam", deger))
                return false;
            toplam_ = deger ? std::optional<int>(tamSayi(*deger)) : std::nullopt;
        }
    }
    // Also reached for other states, where no field was changed.
    Q_EMIT degisti();
    return true;
}

std::optional<double> TahtaGosterim::anlikKonum() const
{
    if (!konum_)
        return std::nullopt;
    // A paused medium does not move, so the last position stands without adding time.
    if (!konumZamani_ || duraklatildi_)
        return konum_;
    // With position 12.0 reported 3 seconds ago the estimate is 15.0; a known duration of 14.0
    // holds it at 14.0.
    const double tahmin = *konum_ + double(konumZamani_->msecsTo(saat_())) / 1000.0;
    return sure_ ? std::min(tahmin, *sure_) : tahmin;
}

// The first caller becomes the sender and empties the queue; a call made meanwhile only adds its
// control and returns before that control has gone out.
QCoro::Task<> TahtaGosterim::kontrol(Json kontrol)
{
    if (bitti_)
        co_return;
    kontrolKuyrugu_.push_back(std::move(kontrol));
    // A send under way takes this one in its turn.
    if (kontrolGidiyor_)
        co_return;
    kontrolGidiyor_ = true;
    const QPointer<TahtaGosterim> ben(this);
    const QString y = yol(QStringLiteral("/tahta-kontrol"));
    // bitti_ is tested again before each send, so an end begun during a wait stops the queue
    // behind the control on its way.
    while (!kontrolKuyrugu_.empty() && !bitti_) {
        // The control leaves the queue before the wait, since other calls may add to the queue
        // while the request runs.
        const Json govde{{"oturum", gosterimOturumu_.toStdString()}, {"kontrol", std::move(kontrolKuyrugu_.front())}};
        kontrolKuyrugu_.pop_front();
        // A failed control is dropped and the next one still goes out.
        try {
            auto cagri = [y, govde](ApiIstemcisi &api) { return api.post(y, govde); };
            co_await oturum_.istek(cagri);
        } catch (...) {
        }
        // Once the object is gone no member may be touched, not even for the loop's own test.
        if (!ben)
            co_return;
    }
    kontrolKuyrugu_.clear();
    // Lowered before the signal, so that a slot that gives a new control finds no sender and
    // starts one.
    kontrolGidiyor_ = false;
    Q_EMIT kontrollerBitti();
}

QCoro::Task<> TahtaGosterim::sonraki()
{
    // On a known last page nothing is sent. While the total is unknown there is no upper stop, and
    // the page of a later status corrects the count.
    if (toplam_ && sayfa_ >= *toplam_)
        co_return;
    ++sayfa_;
    Q_EMIT degisti();
    const Json k{{"is", "sonraki"}};
    co_await kontrol(k);
}

// The shown page stops at 1, but the control is sent even then, so the board gets the command if
// its real page is further on.
QCoro::Task<> TahtaGosterim::onceki()
{
    if (sayfa_ > 1)
        --sayfa_;
    Q_EMIT degisti();
    const Json k{{"is", "onceki"}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::yakinlastir(bool yakin)
{
    const Json k{{"is", "yakin"}, {"yon", yakin ? "yakin" : "uzak"}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::sigdir()
{
    const Json k{{"is", "yakin"}, {"yon", "sigdir"}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::oynat()
{
    const Json k{{"is", "oynat"}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::duraklat()
{
    const Json k{{"is", "duraklat"}};
    co_await kontrol(k);
}

void TahtaGosterim::konumAyarla(std::optional<double> konum)
{
    // Position and time change together: with the old time, anlikKonum would add the seconds since
    // the earlier report once more.
    konum_ = konum;
    konumZamani_ = saat_();
    Q_EMIT degisti();
}

QCoro::Task<> TahtaGosterim::oynatDuraklat()
{
    // The estimate must be taken before the flag is flipped, because anlikKonum depends on it.
    // When pausing at an estimated 15.0, asking afterwards would give the last reported 12.0; when
    // resuming, the paused time would be counted as played.
    const std::optional<double> simdi = anlikKonum();
    duraklatildi_ = !duraklatildi_;
    konumAyarla(simdi);
    if (duraklatildi_)
        co_await duraklat();
    else
        co_await oynat();
}

QCoro::Task<> TahtaGosterim::atla(int saniye)
{
    // A jump back stops at the start: 5.0 with -10 gives 0.0. With no known position only the
    // control is sent. It carries the step and not the estimate, so an estimate that is slightly
    // off does not reach the board.
    if (const std::optional<double> simdi = anlikKonum())
        konumAyarla(std::max(0.0, *simdi + saniye));
    const Json k{{"is", "atla"}, {"saniye", saniye}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::konumaGit(double saniye)
{
    konumAyarla(saniye);
    const Json k{{"is", "konum"}, {"saniye", saniye}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::sesAyarla(double deger)
{
    ses_ = deger;
    // A volume of zero or below counts as muted, and any higher one lifts the mute.
    sessiz_ = deger <= 0;
    Q_EMIT degisti();
    const Json k{{"is", "ses"}, {"deger", deger}};
    co_await kontrol(k);
}

QCoro::Task<> TahtaGosterim::bitir()
{
    if (bitti_)
        co_return;
    // Set before the first wait: a second call then returns at once, kontrol refuses new commands,
    // and its sending loop ends after the current one.
    bitti_ = true;
    Q_EMIT degisti();
    // The end must not reach the board together with a control: the one
    // on its way is let through first, and the queue stops behind it.
    if (kontrolGidiyor_) {
        const QPointer<TahtaGosterim> ben(this);
        // Goes on when the sender reports that it is done or when the wait runs out, 5000 ms
        // unless set otherwise. The end is sent in both cases.
        co_await qCoro(this, &TahtaGosterim::kontrollerBitti, kontrolBeklemesi_);
        if (!ben)
            co_return;
    }
    // A failure is not reported and bitti_ stays set, so the end is tried once.
    try {
        const QString y = yol(QStringLiteral("/goster/bitir"));
        const Json govde{{"oturum", gosterimOturumu_.toStdString()}};
        auto cagri = [y, govde](ApiIstemcisi &api) { return api.post(y, govde); };
        co_await oturum_.istek(cagri);
    } catch (...) {
    }
}

namespace goster {

QString sureMetni(double saniye)
{
    // NaN, infinity and negative values show as zero, and the cap keeps the cast in range. 65
    // gives "1:05"; 3725.9 is cut to 3725 and gives 1 hour, 2 minutes, 5 seconds, "1:02:05".
    const qint64 t = std::isfinite(saniye) && saniye > 0 ? qint64(std::floor(std::min(saniye, 1e12))) : 0;
    const qint64 s = t % 60;
    const qint64 d = (t / 60) % 60;
    const qint64 sa = t / 3600;
    const auto iki = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (sa == 0)
        return QString::number(t / 60) + QLatin1Char(':') + iki(s);
    return QString::number(sa) + QLatin1Char(':') + iki(d) + QLatin1Char(':') + iki(s);
}

QString sorguDegeri(const QString &metin)
{
    return api::kodla(metin).replace(QStringLiteral("%20"), QStringLiteral("+"));
}

QString hataMetni(std::exception_ptr hata)
{
    try {
        // Rethrowing is the way to learn the type behind the pointer. A null pointer must not be
        // rethrown, so it goes straight to the general text below.
        if (hata)
            std::rethrow_exception(hata);
    } catch (const GosterimHatasi &h) {
        return h.mesaj();
    } catch (...) {
    }
    return api::hataMetni(hata);
}

} // namespace goster
