/*
 * Lets a school keep student photos under written parental consent: a settings panel switches the
 * feature and uploads in bulk, a form section handles one student, and a dialog yields the consent
 * date that both kinds of upload send along. The actions are coroutines: a click starts one and
 * drops its task, which runs on by itself, so a QPointer tells after an await whether the widget
 * still exists. Panel and section keep their state in fields and redraw through insa, which has to
 * run after those fields change. After a successful write OgrenciFotosu is told to forget the
 * photos concerned.
 */
#include "bilesenler/ogrenci_fotografi_ayari.h"

#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ogrenci_fotosu.h"
#include "bilesenler/ortak.h"
#include "bilesenler/pencere_iskeleti.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tarih_secici.h"
#include "cekirdek/ortak/dosya_okuma.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "raporlar/veli_rizasi_pdf.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shared by the bulk and the single picker. It narrows by file extension only; whether the bytes
// are a usable picture shows later, when fotoHazirla returns a result or nothing.
const QString resimSuzgeci = QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png)");

// The locale is fixed to Turkish, so the month name does not depend on the system language:
// 2025-03-05 becomes "5 Mart 2025", with no leading zero on the day.
QString uzunTarih(const QDate &gun)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(gun, QStringLiteral("d MMMM yyyy"));
}

// Word wrap keeps a long sentence from forcing the dialog or card to the width of one line.
QLabel *sarili(const QString &metin, const QFont &yazi, const QColor &renk, QWidget *ebeveyn)
{
    QLabel *l = ortak::etiket(metin, yazi, renk, ebeveyn);
    l->setWordWrap(true);
    return l;
}

} // namespace

namespace ogrenci_fotografi_ayari {

// The dialog and the clipboard both take the clause from here, so what a school copies is word for
// word what it was shown.
QString rizaMaddesi()
{
    return QStringLiteral(
        "Çocuğumun vesikalık fotoğrafının, okulun nöbetçi öğretmenlerinin öğrenciyi tanıması amacıyla okulun "
        "kullandığı Kavrola uygulamasında, Türkiye'deki sunucularda saklanmasına ve yalnızca okulun öğretmen ve "
        "yöneticilerine gösterilmesine; fotoğrafın raporlarda kullanılmamasına, mezuniyetimde ya da rızamı geri "
        "aldığımda silinmesine açık rıza veriyorum. Rızamı istediğim zaman okul müdürlüğüne başvurarak geri "
        "alabileceğimi biliyorum.");
}

// Without a context widget the dialog simply has no parent. The name is taken by value, so it
// lives in the coroutine for as long as the dialog is open.
QCoro::Task<std::optional<QDate>> rizaSor(QWidget *baglam, QString kimin)
{
    QPointer<RizaPenceresi> pencere = new RizaPenceresi(baglam ? baglam->window() : nullptr, kimin);
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    // The dialog is a child of the window and can be destroyed with it while this waits. The
    // pointer is then null, and the answer counts as no consent.
    if (!pencere)
        co_return std::nullopt;
    // The date is read before the dialog is handed to deleteLater, and it is returned only if the
    // dialog was accepted; closing or cancelling gives none.
    const QDate tarih = pencere->tarih();
    pencere->deleteLater();
    if (sonuc != QDialog::Accepted)
        co_return std::nullopt;
    co_return tarih;
}

QCoro::Task<> rizaMaddesiniGoster(QWidget *baglam, PdfAcici pdfAc)
{
    // The context widget may be gone by the time the dialog closes, so it is watched from before
    // the first await.
    QPointer<QWidget> yer = baglam;
    PencereIskeleti p(baglam, QStringLiteral("riza_maddesi"), QStringLiteral("Veli rıza maddesi"), true, 520);
    p.yazi(QStringLiteral("Okulunuzun velilerden aldığı açık rıza formuna (ör. okul sitesi ve sosyal medya için "
                          "kullanılan form) aşağıdaki maddeyi ekleyebilirsiniz. Rıza amaca özeldir: mevcut form bu "
                          "kullanımı kapsamaz."),
           {}, 400, true);
    p.yazi(rizaMaddesi(), QStringLiteral("madde"), 700)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The codes start at 2 because QDialog uses 0 for Rejected and 1 for Accepted; a button
    // sharing one of those could not be told from an ordinary close.
    constexpr int formKodu = 2;
    constexpr int kopyalaKodu = 3;
    // An empty function tests false, so the form button and its hint appear only when there is a
    // way to open the PDF. That is also what makes the call in the formKodu branch valid.
    if (pdfAc) {
        p.yazi(QStringLiteral("Okulun formu yoksa \"Rıza formu (PDF)\" ile okul logolu, genel amaçlı formu (okul sitesi "
                              "ve sosyal medya paylaşımı, basılı tanıtım, Kavrola fotoğrafı; her amaç ayrı işaretlenir) "
                              "yazdırabilirsiniz."),
               {}, 400, true);
        p.dugme(QStringLiteral("form"), QStringLiteral("Rıza formu (PDF)"), formKodu);
    }
    p.dugme(QStringLiteral("kopyala"), QStringLiteral("Kopyala"), kopyalaKodu);
    p.dugme(QStringLiteral("kapat"), QStringLiteral("Kapat"), QDialog::Rejected);
    const int sonuc = co_await ortak::pencereSonucu(p.pencere);
    if (!yer)
        co_return;
    // Kapat ends with Rejected, which matches neither branch, so nothing more happens.
    if (sonuc == kopyalaKodu) {
        QGuiApplication::clipboard()->setText(rizaMaddesi());
        ortak::bildir(yer, QStringLiteral("Rıza maddesi kopyalandı."));
    } else if (sonuc == formKodu) {
        co_await rizaFormuPdf(yer, std::move(pdfAc));
    }
}

// Needs a non-empty pdfAc, since calling an empty std::function throws. Both callers see to this
// by creating their form button only when they have one.
QCoro::Task<> rizaFormuPdf(QWidget *baglam, PdfAcici pdfAc)
{
    QPointer<QWidget> yer = baglam;
    Oturum &oturum = OturumKapsami::oku();
    const auto &profil = oturum.profil();
    // The logo is fetched only when the profile says there is one and the session does not hold it
    // yet. A failed download is swallowed on purpose of the flow: the form still opens afterwards.
    if (profil && profil->okul.logoVar && !oturum.logo()) {
        try {
            co_await oturum.logoYukle();
        } catch (...) {
        }
    }
    // Only the builder function is passed on; the document is built by whoever receives it.
    PdfKurucu kurucu = &veli_rizasi_pdf::veliRizaFormuPdf;
    if (yer)
        co_await pdfAc(yer, QStringLiteral("Veli_Riza_Formu"), kurucu);
}

} // namespace ogrenci_fotografi_ayari

// --- RizaPenceresi

RizaPenceresi::RizaPenceresi(QWidget *ebeveyn, const QString &kimin, QDate bugun)
    : QDialog(ebeveyn)
    , bugun_(bugun)
    , tarih_(bugun)
{
    // bugun_ is fixed when the dialog is built and bounds the choice from above, so the allowed
    // range does not move if midnight passes while the dialog is open.
    setObjectName(QStringLiteral("riza_penceresi"));
    setWindowTitle(QStringLiteral("Veli açık rızası"));
    setMinimumWidth(440);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(14);
    d->addWidget(sarili(QStringLiteral("Veli açık rızası"), AppTheme::yazi(18, 700, -0.3), r.yazi, this));
    QLabel *metin = sarili(QStringLiteral("Fotoğraf yalnızca velisinin yazılı açık rızası alınan öğrenciye "
                                          "yüklenebilir (")
                               + kimin + QStringLiteral(")."),
                           AppTheme::yazi(14), r.ikincilYazi, this);
    metin->setObjectName(QStringLiteral("metin"));
    d->addWidget(metin);
    tarihDugmesi_ = ortak::dugme(QString(), DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, this);
    tarihDugmesi_->setObjectName(QStringLiteral("riza_tarihi"));
    connect(tarihDugmesi_, &QPushButton::clicked, this, [this] { tarihSec(); });
    d->addWidget(tarihDugmesi_);
    onay_ = new QCheckBox(QStringLiteral("Velinin yazılı açık rızası alınmıştır ve okulda saklanmaktadır."), this);
    onay_->setObjectName(QStringLiteral("onay_kutusu"));
    d->addWidget(onay_);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    devam_ = ortak::dugme(QStringLiteral("Devam"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    devam_->setObjectName(QStringLiteral("devam"));
    // The box starts unticked and toggled fires only on a change, so the button has to be disabled
    // by hand here; otherwise consent could be confirmed without the tick.
    devam_->setEnabled(false);
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(devam_);
    d->addLayout(dugmeler);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(devam_, &QPushButton::clicked, this, &QDialog::accept);
    // The new state of the box goes straight into setEnabled, so removing the tick disables the
    // button again.
    connect(onay_, &QCheckBox::toggled, devam_, &QPushButton::setEnabled);
    // The date button was created without text. Setting the date it already has writes the label,
    // which is why this comes after the button exists.
    setTarih(tarih_);
}

// Six whole calendar years plus the current one: with today at 2025-09-15 the first allowed day is
// 2019-01-01.
QDate RizaPenceresi::ilkGun() const
{
    return QDate(bugun_.year() - 6, 1, 1);
}

void RizaPenceresi::setTarih(const QDate &tarih)
{
    // An invalid, too early or future date is ignored and the previous one stays, so a date set
    // through here lies between ilkGun and sonGun, both included.
    if (!tarih.isValid() || tarih < ilkGun() || tarih > sonGun())
        return;
    tarih_ = tarih;
    tarihDugmesi_->setText(QStringLiteral("Rıza tarihi: ") + uzunTarih(tarih_));
}

QCoro::Task<> RizaPenceresi::tarihSec()
{
    QPointer<RizaPenceresi> ben(this);
    // The picker gets the same bounds that setTarih checks again. A cancelled choice comes back
    // empty and leaves the date as it was.
    const std::optional<QDate> secilen = co_await tarih_secici::sec(this, ilkGun(), sonGun(), tarih_);
    if (ben && secilen)
        ben->setTarih(*secilen);
}

// --- OgrenciFotografiAyari

OgrenciFotografiAyari::OgrenciFotografiAyari(QWidget *ebeveyn, ogrenci_fotografi_ayari::PdfAcici pdfAc)
    : QWidget(ebeveyn)
    , pdfAc_(std::move(pdfAc))
{
    setObjectName(QStringLiteral("ogrenci_fotografi_ayari"));
    auto *kart = new Kart(this);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
    const TemaRenkleri r = AppTheme::renkler(AppColors::dark(this));
    anahtar_ = new QCheckBox(QStringLiteral("Öğrenci fotoğraflarını kullan"), kart);
    anahtar_->setFont(AppTheme::yazi(15, 700));
    // The box only asks: it shows the profile's flag until the server agrees.
    connect(anahtar_, &QCheckBox::clicked, this, [this](bool istenen) {
        // The box has already flipped itself when clicked arrives, so the opposite of the wanted
        // state restores what it showed. setChecked emits toggled but not clicked, so this does
        // not call the handler again.
        anahtar_->setChecked(!istenen);
        degistir(istenen);
    });
    durum_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, kart);
    durum_->setObjectName(QStringLiteral("durum"));
    kart->duzen()->addWidget(anahtar_);
    kart->duzen()->addWidget(durum_);
    kart->duzen()->addWidget(sarili(
        QStringLiteral("Nöbetçi öğretmen, kıyafet kontrolünde ve yemekhanede öğrenciyi seçince fotoğrafını görür. "
                       "Fotoğraf yalnızca velisinin yazılı açık rızası alınan öğrenciye yüklenir, raporlara girmez; "
                       "mezuniyette, rıza geri alınınca ve bu özellik kapatılınca silinir."),
        AppTheme::yazi(12.5), r.ikincilYazi, kart));
    auto *dugmeler = new QHBoxLayout;
    auto *madde = ortak::dugme(QStringLiteral("Veli rıza maddesi"), DugmeRolu::cerceveli, Ikon::belge, std::nullopt, kart);
    connect(madde, &QPushButton::clicked, this,
            [this] { ogrenci_fotografi_ayari::rizaMaddesiniGoster(this, pdfAc_); });
    dugmeler->addWidget(madde);
    // Without a PDF path the button is not created at all, which keeps an empty function from
    // reaching rizaFormuPdf.
    if (pdfAc_) {
        auto *form = ortak::dugme(QStringLiteral("Rıza formu (PDF)"), DugmeRolu::cerceveli, Ikon::indir, std::nullopt, kart);
        connect(form, &QPushButton::clicked, this, [this] { ogrenci_fotografi_ayari::rizaFormuPdf(this, pdfAc_); });
        dugmeler->addWidget(form);
    }
    toplu_ = ortak::dugme(QString(), DugmeRolu::birincil, Ikon::yukle, std::nullopt, kart);
    toplu_->setObjectName(QStringLiteral("toplu"));
    connect(toplu_, &QPushButton::clicked, this, [this] { topluYukle(); });
    ortak::sirasiGelinceBas(toplu_);
    dugmeler->addWidget(toplu_);
    dugmeler->addStretch();
    kart->duzen()->addLayout(dugmeler);
    ipucu_ = sarili(QStringLiteral("Toplu yüklemede dosya adı öğrenci numarası olmalı (ör. 1259.jpg). Tek öğrenciye "
                                   "fotoğraf, Öğrenciler listesinde öğrenciye dokunarak eklenir."),
                    AppTheme::yazi(12.5), r.ikincilYazi, kart);
    kart->duzen()->addWidget(ipucu_);
    OturumKapsami::of(this, [this] { insa(); });
    // The condition handed over is false while an upload or a change of the switch is running, as
    // those update the same count and flag themselves.
    Tazelenir::ekranIcin(this, [this] { return tazele(); }, {true, [this] { return !mesgul_ && !degisim_.suruyor(); }});
    // Fills the texts and visibility at once from the profile already in the session, before
    // anything is awaited; until a count arrives the status shows "…".
    insa();
    // The switch shows the profile's flag, which a colleague may have
    // changed since this window read it: the panel reads it as it opens.
    tazele();
}

QString OgrenciFotografiAyari::durumMetni() const
{
    return durum_->text();
}

// Redraws the panel from the profile, sayi_, mesgul_, ilerleme_ and degisim_. It changes none of
// them, so it can be called at any time, and code that changes one calls it afterwards.
void OgrenciFotografiAyari::insa()
{
    const auto &profil = OturumKapsami::oku().profil();
    // No loaded profile counts as switched off. Setting the box from here asks no question,
    // because the handler listens to clicked and not to toggled.
    const bool acik = profil && profil->okul.ogrenciFotografi;
    anahtar_->setChecked(acik);
    anahtar_->setEnabled(!mesgul_ && !degisim_.suruyor());
    // With a count of 12 this reads "Açık · 12 öğrencinin fotoğrafı var"; a count not known yet
    // shows as "…" rather than as 0.
    durum_->setText(acik ? QStringLiteral("Açık · ") + (sayi_ ? QString::number(*sayi_) : QStringLiteral("…"))
                               + QStringLiteral(" öğrencinin fotoğrafı var")
                         : QStringLiteral("Kapalı (varsayılan)"));
    toplu_->setVisible(acik);
    toplu_->setEnabled(!mesgul_);
    // ilerleme_ is set only during a bulk upload, so the button itself carries the progress, for
    // example "Yükleniyor 3 / 12".
    toplu_->setText(ilerleme_ ? QStringLiteral("Yükleniyor ") + *ilerleme_ : QStringLiteral("Toplu fotoğraf yükle"));
    ipucu_->setVisible(acik);
}

QCoro::Task<> OgrenciFotografiAyari::sayiyiYukle()
{
    QPointer<OgrenciFotografiAyari> ben(this);
    // A failed read is dropped without a message, as this also runs in the background; the last
    // known count stays on screen.
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/yonetim/okul")); };
        const Json cevap = co_await oturum.istek(cagri);
        if (!ben)
            co_return;
        // A missing or non-integer field leaves the earlier count alone, unlike degistir, which
        // clears it.
        if (const auto s = cevap.find("foto_sayisi"); s != cevap.end() && s->is_number_integer())
            ben->sayi_ = s->get<qint64>();
        ben->insa();
    } catch (...) {
    }
}

QCoro::Task<> OgrenciFotografiAyari::tazele()
{
    // The profile comes first and the count second, so the redraw at the end of sayiyiYukle shows
    // both as just read.
    QPointer<OgrenciFotografiAyari> ben(this);
    // The switch shows the profile's flag: the profile is what is loaded.
    co_await OturumKapsami::oku().profilYenile();
    if (ben)
        co_await ben->sayiyiYukle();
}

QCoro::Task<> OgrenciFotografiAyari::degistir(bool acik)
{
    // Only one change can be under way. A second call gets no hold and returns without asking; the
    // hold lasts until the reset near the end.
    std::optional<TekSeferlik::Tutus> tutus = degisim_.al();
    if (!tutus)
        co_return;
    QPointer<OgrenciFotografiAyari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const QString baslik = acik ? QStringLiteral("Öğrenci fotoğrafları açılsın mı?")
                                : QStringLiteral("Öğrenci fotoğrafları kapatılsın mı?");
    const std::optional<QColor> onayRengi =
        acik ? std::nullopt : std::optional<QColor>(QColor::fromRgba(AppTheme::kirmizi));
    const QString onay = acik ? QStringLiteral("Aç") : QStringLiteral("Kapat ve sil");
    // Switching off deletes every photo: the question says how many, from
    // the photos the service holds right before it, and they are read again
    // after it. When they are no longer those (a colleague's upload, even
    // with a delete that keeps the count), it is asked anew from them.
    // Switching on deletes nothing.
    ButunKayit fotolar(QStringLiteral("Öğrenci fotoğrafları"), QStringLiteral("/v1/ogrenciler?liste=tumu"),
                       [acik](const Json &okunan) {
                           // The list is reduced to the students with photos, so other edits to
                           // students do not bring the question back. When switching on, each
                           // reading reduces to the same null value.
                           return acik ? Json() : ogrenci_listesi::fotolular(ogrenci_listesi::oku(okunan));
                       });
    fotolar.ozuYuklendi(acik ? Json::object() : Json());
    // Switching on replaces the reader with one that returns an empty value at once, so the
    // student list is not requested from the server.
    if (acik)
        fotolar.okumaAyarla([](ApiIstemcisi &) -> QCoro::Task<Json> { co_return Json(); });
    // Holds the photos named by the latest question. It is shared because the question can be
    // asked more than once and each round must see what the one before it showed.
    auto gorulen = std::make_shared<std::optional<Json>>();
    const ButunKayit::Soru sor = [ben, acik, baslik, onay, onayRengi, gorulen](const Json &okunan) -> QCoro::Task<Cakisma> {
        if (!ben)
            co_return Cakisma::vazgec;
        QString metin = QStringLiteral("Fotoğraf yalnızca velisinin yazılı açık rızası alınan öğrenciye yüklenebilecek "
                                       "ve yalnızca nöbet ekranlarında, öğrenciyi tanımak için gösterilecek. Raporlara "
                                       "girmez; mezuniyette ve rıza geri alınınca silinir.");
        QString ek;
        if (!acik) {
            const Json simdi = ogrenci_listesi::fotolular(ogrenci_listesi::oku(okunan));
            // The note must be made before gorulen is overwritten. In the first round there is
            // nothing to compare and it stays empty; if the list then changes, say from 40 photos
            // to 41, the second question carries a note built from both lists.
            ek = *gorulen ? ogrenci_listesi::fotoDegisimNotu(**gorulen, simdi) : QString();
            *gorulen = simdi;
            // The panel takes over the number from the question, so the status line behind it does
            // not show a different one.
            ben->sayi_ = qint64(simdi.size());
            ben->insa();
            metin = QString::number(simdi.size())
                + QStringLiteral(" öğrencinin fotoğrafı kalıcı olarak silinecek. Bu geri alınamaz.");
        }
        const bool evet =
            co_await ortak::sor(ben, baslik, metin, QStringLiteral("Vazgeç"), onay, std::nullopt, onayRengi, ek);
        co_return evet ? Cakisma::ustuneYaz : Cakisma::vazgec;
    };
    // Busy from the answer on, as the write goes out.
    const ButunKayit::Yazma yazma = [ben, acik](ApiIstemcisi &api) {
        // With the panel gone only the busy display is skipped; the request the user confirmed
        // still goes out.
        if (ben) {
            ben->mesgul_ = true;
            ben->insa();
        }
        return api.put(QStringLiteral("/v1/yonetim/okul/ogrenci-fotografi"), Json{{"acik", acik}});
    };
    std::optional<ButunKayit::Sonuc> sonuc;
    try {
        sonuc = co_await fotolar.yaz(oturum, QPointer<QObject>(this), sor, yazma);
        // Any other outcome, such as a declined question, wrote nothing, so neither profile,
        // thumbnails nor count are touched.
        if (sonuc->tur == ButunKayit::Sonuc::yazildi) {
            // The profile is read again before the final insa, which takes the position of the
            // switch from it; without this the box would fall back to the old flag.
            co_await oturum.profilYenile();
            OgrenciFotosu::hepsiniUnut();
            if (ben) {
                const auto s = sonuc->json.find("foto_sayisi");
                // An answer without a count clears the old one, which no longer holds after the
                // switch, and the status shows "…" until the next refresh.
                ben->sayi_ =
                    s != sonuc->json.end() && s->is_number_integer() ? std::optional(s->get<qint64>()) : std::nullopt;
                ortak::bildir(ben, acik ? QStringLiteral("Öğrenci fotoğrafları açıldı.")
                                        : QStringLiteral("Öğrenci fotoğrafları kapatıldı, fotoğraflar silindi."));
            }
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // The hold is released before the redraw, because insa enables the switch only when no change
    // is running; the other way round the box would stay grey.
    tutus.reset();
    if (ben) {
        ben->mesgul_ = false;
        ben->insa();
    }
}

QCoro::Task<> OgrenciFotografiAyari::topluYukle()
{
    QPointer<OgrenciFotografiAyari> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const QStringList yollar =
        co_await dosya_secimi::acmaPenceresi()(this, QStringLiteral("Fotoğrafları seçin"), resimSuzgeci, true);
    if (yollar.isEmpty() || !ben)
        co_return;
    // The students are read after the files are chosen, so the names are matched against the
    // current list. A failure here ends the upload before any question.
    QList<Ogrenci> ogrenciler;
    try {
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/ogrenciler?liste=tumu")); };
        ogrenciler = ogrenci_listesi::oku(co_await oturum.istek(cagri));
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
        co_return;
    }
    if (!ben)
        co_return;
    const QList<toplu_foto::Eslesme> eslesmeler = toplu_foto::eslestir(yollar, ogrenciler);
    QList<toplu_foto::Eslesme> eslesen;
    // eslesen keeps just the files with a student, which is what allows e.ogrenci to be
    // dereferenced in the upload loop. The full list is still needed to tell the user what did not
    // match.
    for (const toplu_foto::Eslesme &e : eslesmeler) {
        if (e.ogrenci)
            eslesen.append(e);
    }
    if (eslesen.isEmpty()) {
        ortak::bildir(this, QStringLiteral("Hiçbir dosya bir öğrenci numarasıyla eşleşmedi. Dosya adı öğrenci "
                                           "numarası olmalı (ör. 1259.jpg)."),
                      true);
        co_return;
    }
    const bool devam = co_await ortak::sor(this, QString::number(eslesen.size()) + QStringLiteral(" fotoğraf eşleşti"),
                                           toplu_foto::eslesmeyenMetni(eslesmeler), QStringLiteral("Vazgeç"),
                                           QStringLiteral("Devam"));
    if (!devam || !ben)
        co_return;
    // One date is asked for the whole batch and sent with each photo. With 12 matches the dialog
    // names "12 öğrenci" in place of a student.
    const std::optional<QDate> riza = co_await ogrenci_fotografi_ayari::rizaSor(
        this, QString::number(eslesen.size()) + QStringLiteral(" öğrenci"));
    if (!riza || !ben)
        co_return;

    // Busy starts only once the questions are answered, so cancelling one of them needs no
    // clean-up.
    ben->mesgul_ = true;
    int yuklenen = 0;
    QStringList hatalar;
    for (qsizetype i = 0; i < eslesen.size(); ++i) {
        // Closing the panel ends the upload after the request in flight.
        if (!ben)
            co_return;
        // The reference stays valid across the awaits because eslesen lives in the coroutine and
        // is not changed inside the loop.
        const toplu_foto::Eslesme &e = eslesen[i];
        // Counts files being worked on, not successes: the first of 12 shows "1 / 12", and a file
        // that fails still moves it on.
        ben->ilerleme_ = QString::number(i + 1) + QStringLiteral(" / ") + QString::number(eslesen.size());
        ben->insa();
        const std::optional<QByteArray> veri = dosya_okuma::oku(e.yol, guvenli_resim::azamiDosya);
        std::optional<ogrenci_fotosu::FotoYuku> yuk;
        if (veri)
            yuk = co_await ogrenci_fotosu::fotoHazirla(*veri);
        // A file that could not be read and one that could not be prepared as a photo end up here
        // alike, and the loop goes on with the next.
        if (!yuk) {
            hatalar.append(e.ad + QStringLiteral(" (okunamadı)"));
            continue;
        }
        // The try sits inside the loop so that one rejected photo is noted with its reason and the
        // rest still go out.
        try {
            const QString yol =
                QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(e.ogrenci->id) + QStringLiteral("/foto");
            Json govde = ogrenci_fotosu::yukGovdesi(*yuk, *riza);
            auto cagri = [yol, govde](ApiIstemcisi &api) { return api.put(yol, govde); };
            co_await oturum.istek(cagri);
            // Reached only after the request succeeded; a failed upload leaves the thumbnail state
            // and the counter alone.
            OgrenciFotosu::unut(e.ogrenci->id);
            ++yuklenen;
        } catch (const std::exception &h) {
            hatalar.append(e.ad + QStringLiteral(" (") + api::hataMetni(h) + QLatin1Char(')'));
        }
    }
    if (!ben)
        co_return;
    ben->mesgul_ = false;
    ben->ilerleme_.reset();
    ben->insa();
    // Not awaited: the count loads while the result dialog is open. sayiyiYukle catches its own
    // errors, so none is lost here.
    ben->sayiyiYukle();
    // With 12 matches and 2 failures the title says "10 fotoğraf yüklendi" and the text lists the
    // two with their reasons; without failures the text is empty.
    const QString baslik = QString::number(yuklenen) + QStringLiteral(" fotoğraf yüklendi");
    QString metin;
    if (!hatalar.isEmpty())
        metin = QStringLiteral("Yüklenemeyenler:\n") + hatalar.join(QLatin1Char('\n'));
    co_await pencere_iskeleti::bilgi(ben, QStringLiteral("toplu_sonuc"), baslik, metin);
}

// --- OgrenciFotoBolumu

OgrenciFotoBolumu::OgrenciFotoBolumu(const Ogrenci &ogrenci, std::function<void()> degisti, QWidget *ebeveyn)
    : QWidget(ebeveyn)
    , ogrenci_(ogrenci)
    , degisti_(std::move(degisti))
    , foto_(ogrenci.foto)
    , riza_(ogrenci.fotoRiza)
{
    // foto_ and riza_ start from the student record and are then the current state. ogrenci_ keeps
    // the values it was built with, so its own foto and fotoRiza go stale after the first change.
    setObjectName(QStringLiteral("ogrenci_foto_bolumu"));
    auto *d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    altYazi_ = ortak::etiket(QString(), AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, this);
    altYazi_->setObjectName(QStringLiteral("alt_yazi"));
    ekle_ = ortak::dugme(QString(), DugmeRolu::cerceveli, std::nullopt, std::nullopt, this);
    ekle_->setObjectName(QStringLiteral("ekle"));
    sil_ = ortak::dugme(QStringLiteral("Sil"), DugmeRolu::tehlike, Ikon::cop, std::nullopt, this);
    sil_->setObjectName(QStringLiteral("sil"));
    connect(ekle_, &QPushButton::clicked, this, [this] { ekle(); });
    connect(sil_, &QPushButton::clicked, this, [this] { sil(); });
    ortak::sirasiGelinceBas(ekle_);
    ortak::sirasiGelinceBas(sil_);
    d->addWidget(altYazi_, 1);
    d->addWidget(ekle_);
    d->addWidget(sil_);
    insa();
}

QString OgrenciFotoBolumu::altYazi() const
{
    return altYazi_->text();
}

void OgrenciFotoBolumu::insa()
{
    // A fresh thumbnail after every change, so the new photo is loaded
    // rather than the one shown before.
    if (!resim_ || resim_->property("surum").toInt() != surum_) {
        // Deleting the widget also takes it out of the layout. On the first call the pointer is
        // null and delete does nothing.
        delete resim_;
        // A fresh record is filled from foto_ and riza_ rather than copied from ogrenci_, whose
        // photo fields may be out of date.
        Ogrenci kopya;
        kopya.id = ogrenci_.id;
        kopya.numara = ogrenci_.numara;
        kopya.ad = ogrenci_.ad;
        kopya.soyad = ogrenci_.soyad;
        kopya.foto = foto_;
        kopya.fotoRiza = riza_;
        auto *yerTutucu = new QLabel;
        yerTutucu->setAlignment(Qt::AlignCenter);
        ortak::ikonVer(yerTutucu, Ikon::kisi, 28, ortak::TemaRengi::ikincilYazi);
        yerTutucu->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; border-radius: 10px; }")
                                     .arg(AppColors::subtleBorder(this).name(QColor::HexArgb)));
        resim_ = new OgrenciFotosu(kopya, 64, yerTutucu, this);
        resim_->setObjectName(ogrenci_.id + QLatin1Char('-') + QString::number(surum_));
        // The version is stored on the thumbnail for the comparison above. A redraw that only
        // changes mesgul_ finds the same number and keeps the widget, while a saved photo takes
        // surum_ from 0 to 1 and forces a new one.
        resim_->setProperty("surum", surum_);
        // The cast relies on the constructor installing a QHBoxLayout before it calls insa;
        // another layout type there would break this. Index 0 keeps the thumbnail left of the
        // text.
        static_cast<QHBoxLayout *>(layout())->insertWidget(0, resim_);
    }
    QString metin = QStringLiteral("Fotoğraf yok");
    if (foto_) {
        // The consent date is kept as text such as "2025-03-05", shown as "5 Mart 2025". A missing
        // or unparsable one shows "-".
        const QDate gun = riza_ ? QDate::fromString(*riza_, QStringLiteral("yyyy-MM-dd")) : QDate();
        metin = QStringLiteral("Veli rızası: ") + (gun.isValid() ? uzunTarih(gun) : QStringLiteral("-"));
    }
    altYazi_->setText(metin);
    ekle_->setText(foto_ ? QStringLiteral("Değiştir") : QStringLiteral("Fotoğraf ekle"));
    // A graduated student can get no new photo, but deleting an existing one stays possible.
    ekle_->setEnabled(!mesgul_ && !ogrenci_.mezunTarihi);
    sil_->setVisible(foto_);
    sil_->setEnabled(!mesgul_);
}

// Nothing after the await touches the object, so no QPointer is needed here; the caller checks for
// itself that the section still exists.
QCoro::Task<std::optional<QByteArray>> OgrenciFotoBolumu::sec()
{
    const QStringList yollar =
        co_await dosya_secimi::acmaPenceresi()(this, QStringLiteral("Fotoğraf seçin"), resimSuzgeci, false);
    if (yollar.isEmpty())
        co_return std::nullopt;
    co_return dosya_okuma::oku(yollar.front(), guvenli_resim::azamiDosya);
}

QCoro::Task<> OgrenciFotoBolumu::ekle()
{
    QPointer<OgrenciFotoBolumu> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    // Copied before the first await, so the request and unut can use it even if the section is
    // destroyed meanwhile.
    const QString id = ogrenci_.id;
    // Consent comes before the file picker: without a date no file is ever chosen.
    const std::optional<QDate> riza = co_await ogrenci_fotografi_ayari::rizaSor(this, ogrenci_.tamAd());
    if (!riza || !ben)
        co_return;
    const std::optional<QByteArray> veri = co_await ben->sec();
    if (!ben)
        co_return;
    ben->mesgul_ = true;
    ben->insa();
    try {
        std::optional<ogrenci_fotosu::FotoYuku> yuk;
        if (veri)
            yuk = co_await ogrenci_fotosu::fotoHazirla(*veri);
        if (!yuk) {
            if (ben)
                ortak::bildir(ben, QStringLiteral("Seçilen dosya okunamadı."), true);
        } else {
            const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(id) + QStringLiteral("/foto");
            Json govde = ogrenci_fotosu::yukGovdesi(*yuk, *riza);
            auto cagri = [yol, govde](ApiIstemcisi &api) { return api.put(yol, govde); };
            const Json cevap = co_await oturum.istek(cagri);
            // Outside the check of ben, so the old picture is forgotten even when the form was
            // closed during the request.
            OgrenciFotosu::unut(id);
            if (ben) {
                ben->foto_ = true;
                const auto r = cevap.find("foto_riza");
                // The date shown is the one the server reports, not the one picked in the dialog;
                // if the answer lacks it, the section shows "-".
                ben->riza_ = r != cevap.end() && r->is_string() ? std::optional(QString::fromStdString(r->get<std::string>()))
                                                                 : std::nullopt;
                // Raised before the insa below, which compares it with the thumbnail's number and
                // builds a new one.
                ++ben->surum_;
                if (ben->degisti_)
                    ben->degisti_();
                ortak::bildir(ben, QStringLiteral("Fotoğraf kaydedildi."));
            }
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // Success, an unreadable file and a reported error all pass through here, so the buttons
    // become usable again in each case.
    if (ben) {
        ben->mesgul_ = false;
        ben->insa();
    }
}

QCoro::Task<> OgrenciFotoBolumu::sil()
{
    QPointer<OgrenciFotoBolumu> ben(this);
    Oturum &oturum = OturumKapsami::oku();
    const QString id = ogrenci_.id;
    const bool evet = co_await ortak::sor(this, QStringLiteral("Fotoğraf silinsin mi?"),
                                          QStringLiteral("Fotoğraf ve veli rıza tarihi silinir (ör. veli rızasını geri "
                                                         "aldı)."),
                                          QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt,
                                          QColor::fromRgba(AppTheme::kirmizi));
    if (!evet || !ben)
        co_return;
    ben->mesgul_ = true;
    ben->insa();
    try {
        const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(id) + QStringLiteral("/foto");
        auto cagri = [yol](ApiIstemcisi &api) { return api.delete_(yol); };
        co_await oturum.istek(cagri);
        OgrenciFotosu::unut(id);
        if (ben) {
            ben->foto_ = false;
            // The consent date goes together with the photo, so adding one later has to ask for
            // consent anew.
            ben->riza_.reset();
            ++ben->surum_;
            if (ben->degisti_)
                ben->degisti_();
            ortak::bildir(ben, QStringLiteral("Fotoğraf silindi."));
        }
    } catch (const std::exception &h) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(h), true);
    }
    // After an error foto_ is unchanged, so this redraw still shows the photo and lets the
    // deletion be tried again.
    if (ben) {
        ben->mesgul_ = false;
        ben->insa();
    }
}
