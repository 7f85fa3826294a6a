/*
 * Draws a class list beside the students of the chosen class, collects gender marks in durum_ and
 * sends them in one request. The handlers change durum_ and then call goster(), which rebuilds the
 * buttons, the class list and the student rows from it. Loading, saving and reading a spreadsheet
 * are coroutines that hold a QPointer to the page, because it may be closed while they wait. While
 * kaydediliyor_ is set a second save is turned away, and so is the answer of a quiet reload.
 */
#include "ekranlar/kelebek/kelebek_cinsiyet_ekrani.h"

#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/dosya_okuma.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

KelebekCinsiyetEkrani::KelebekCinsiyetEkrani(QWidget *ebeveyn)
    : KelebekSayfasi(QStringLiteral("Öğrencilerin cinsiyeti"), ebeveyn)
{
    setObjectName(QStringLiteral("kelebek_cinsiyet_ekrani"));
    excel_ = ortak::dugme(QStringLiteral("e-Okul Excel'inden al"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, this);
    excel_->setObjectName(QStringLiteral("excel"));
    connect(excel_, &QPushButton::clicked, this, [this] { excelden(); });
    eylemler()->addWidget(excel_);
    kaydet_ = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    ortak::ikonVer(kaydet_, Ikon::onay);
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    eylemler()->addWidget(kaydet_);

    // Index 0 of the stack is the spinner and index 1 the content. goster() switches by these
    // numbers, so the order of the two addWidget calls matters.
    auto *govde = new QWidget(this);
    yigin_ = new QStackedLayout(govde);
    yigin_->addWidget(new OrtadaYukleniyor(std::nullopt, govde));
    auto *icerik = new QWidget(govde);
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(20, 8, 20, 20);
    auto *sol = new QWidget(icerik);
    // The class list keeps this width; the students' side has the stretch and takes the rest.
    sol->setFixedWidth(200);
    siniflar_ = kelebek_ortak::kaydirmali(sol, 0);
    siniflar_->setSpacing(2);
    yatay->addWidget(sol);
    auto *sag = new QWidget(icerik);
    ogrenciler_ = kelebek_ortak::kaydirmali(sag, 16);
    ogrenciler_->setSpacing(6);
    yatay->addWidget(sag, 1);
    yigin_->addWidget(icerik);
    govdeAyarla(govde);

    // The automatic refresh loads with sessiz set, so its failure is not reported and its answer
    // can be dropped.
    tazelenir_ = Tazelenir::ekranIcin(this, [this] { return yukle(true); }, {true, [this] { return tazelenebilir(); }});
    // The condition is worked out from durum_ when it is called, so it follows marks made after
    // the page was built.
    KapanisSorusu::izle(this, [this] { return !durum_.degisiklikler().isEmpty(); });
    // Drawn once before loading: with no student list yet this shows the spinner and keeps the
    // spreadsheet button disabled.
    goster();
    yukle();
}

// Consulted in two places: by the refresher, and again in yukle() when a quiet answer arrives,
// since a mark or a save may have begun while the request travelled.
bool KelebekCinsiyetEkrani::tazelenebilir() const
{
    return durum_.degisiklikler().isEmpty() && !kaydediliyor_;
}

// Replaces the student list and leaves the marks and the chosen class in durum_ as they are. A
// load that is not quiet takes its answer even over unsaved marks and reports its failure.
QCoro::Task<> KelebekCinsiyetEkrani::yukle(bool sessiz)
{
    // Becomes null if the page is destroyed during the wait, so it is tested before a member is
    // touched again.
    QPointer<KelebekCinsiyetEkrani> ben = this;
    try {
        QList<KelebekOgrenci> liste = co_await kelebek_ortak::ogrencileriAl();
        // A quiet answer that comes back after editing or saving began is
        // dropped: it would overwrite what the user is doing.
        if (!ben || (sessiz && !tazelenebilir()))
            co_return;
        durum_.ogrenciler = std::move(liste);
        goster();
    } catch (...) {
        // After a quiet failure the list on the screen simply stays.
        if (ben && !sessiz)
            ortak::bildir(ben, api::hataMetni(std::current_exception()), true);
    }
}

// Sends the marks through butunKaydiYaz(), then brings durum_ in line with the outcome: written,
// reloaded from the service, or neither.
QCoro::Task<> KelebekCinsiyetEkrani::kaydet()
{
    // The button is disabled in both cases too, but the method is public and can be called without
    // it.
    if (kaydediliyor_ || durum_.degisiklikler().isEmpty())
        co_return;
    QPointer<KelebekCinsiyetEkrani> ben = this;
    // Set before the first co_await, so that a second call made while this one waits returns at
    // once.
    kaydediliyor_ = true;
    goster();
    try {
        // What goes is what stood at the press; marks set while it travels
        // stay for the next save.
        const CinsiyetDurumu::Degisiklikler gonderilen = durum_.degisiklikler();
        // Taken in the same turn as gonderilen, with no wait between them, so the changes handed
        // to kaydedildi() later are the ones in this body. cagri holds its own copy.
        const Json govde = durum_.kayitGovdesi();
        const ButunKayit::Yazma cagri = [govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/yonetim/kelebek/cinsiyetler"), govde);
        };
        // The genders this save changes, as the list showed them: one a
        // colleague set since is asked about before it is written over.
        ButunKayit kayit(QStringLiteral("Öğrencilerin cinsiyetleri"), QStringLiteral("/v1/yonetim/kelebek/ogrenciler"),
                         [gonderilen](const Json &okunan) {
                             return CinsiyetDurumu::kayitOzu(gonderilen, KelebekOgrenci::liste(okunan));
                         });
        // The starting digest comes from the same function and the same gonderilen as the one made
        // from what is read back, which is what makes the two comparable.
        kayit.ozuYuklendi(CinsiyetDurumu::kayitOzu(gonderilen, durum_.ogrenciler.value_or(QList<KelebekOgrenci>())));
        const ButunKayit::Sonuc s = co_await ortak::butunKaydiYaz(this, kayit, cagri);
        // With an outcome other than the two handled here durum_ is untouched, so the marks remain
        // and can be sent again.
        if (ben && s.tur == ButunKayit::Sonuc::yazildi) {
            durum_.kaydedildi(gonderilen, KelebekOgrenci::liste(s.json));
            ortak::bildir(ben, QStringLiteral("Cinsiyetler kaydedildi."));
        } else if (ben && s.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            // The service's genders replace the marks made here.
            const std::optional<CinsiyetDurumu::Sinif> sinif = durum_.seciliSinif;
            // A fresh state drops the marks, those set during the write included. The chosen class
            // is carried over so that the view does not jump to another one.
            durum_ = CinsiyetDurumu{};
            durum_.seciliSinif = sinif;
            durum_.ogrenciler = KelebekOgrenci::liste(s.json);
        }
    } catch (...) {
        if (ben)
            ortak::bildir(ben, api::hataMetni(std::current_exception()), true);
    }
    // Reached after success and failure alike. If the flag stayed set, later saves and quiet
    // reloads would be refused for as long as the page is open.
    if (ben) {
        kaydediliyor_ = false;
        goster();
    }
}

// Asks for a file, reads it, parses it and hands the rows to durum_. It sends nothing itself: the
// resulting changes go out with kaydet().
QCoro::Task<> KelebekCinsiyetEkrani::excelden()
{
    QPointer<KelebekCinsiyetEkrani> ben = this;
    // The rows are applied to the loaded students, so without a list there is nothing to work on.
    if (!durum_.ogrenciler)
        co_return;
    const QStringList yollar = co_await dosya_secimi::acmaPenceresi()(this, QStringLiteral("e-Okul öğrenci listesi"),
                                                                      QStringLiteral("Excel dosyası (*.xls *.xlsx)"), false);
    // An empty list means that no file was chosen.
    if (!ben || yollar.isEmpty())
        co_return;
    bool cokBuyuk = false;
    // The limit is 32 * 1024 * 1024 = 33,554,432 bytes. cokBuyuk tells a file over it from one
    // that gave no data for another reason.
    const std::optional<QByteArray> veri = dosya_okuma::oku(yollar.front(), azamiDosya, &cokBuyuk);
    if (cokBuyuk) {
        ortak::bildir(this, QStringLiteral("Dosya okunamadı: Dosya 32 MB'tan büyük."), true);
        co_return;
    }
    if (!veri || veri->isEmpty())
        co_return;
    ExcelListesi liste;
    try {
        // A parse failure ends here, before durum_ is touched. XlsHatasi brings its own text in
        // mesaj, while other exceptions give what(), read as UTF-8.
        liste = excel_okuma::excelOku(*veri);
    } catch (const XlsHatasi &h) {
        ortak::bildir(this, QStringLiteral("Dosya okunamadı: ") + h.mesaj, true);
        co_return;
    } catch (const std::exception &h) {
        ortak::bildir(this, QStringLiteral("Dosya okunamadı: ") + QString::fromUtf8(h.what()), true);
        co_return;
    }
    // Nothing has waited since ben was tested after the dialog, so the page is used directly from
    // there on.
    const CinsiyetDurumu::ExcelSonucu sonuc = durum_.excelden(liste);
    goster();
    ortak::bildir(this, sonuc.mesaj, sonuc.hata);
}

// Here nullopt means that neither gender is chosen. The whole page is redrawn, as the save count
// and the class's missing count may change with one mark.
void KelebekCinsiyetEkrani::ayarla(const KelebekOgrenci &ogrenci, const std::optional<QString> &yeni)
{
    durum_.ayarla(ogrenci, yeni);
    goster();
}

// The marks are kept in durum_ and not in the rows, so moving to another class loses none of them.
void KelebekCinsiyetEkrani::sinifSec(const CinsiyetDurumu::Sinif &sinif)
{
    durum_.seciliSinif = sinif;
    goster();
}

// Rebuilds what is shown from durum_. It can run before the first list has arrived, and it is the
// last step of each change to the state.
void KelebekCinsiyetEkrani::goster()
{
    const qsizetype degisiklik = durum_.degisiklikler().size();
    // Three changes give "Kaydet (3)", none gives plain "Kaydet".
    kaydet_->setText(degisiklik ? QStringLiteral("Kaydet (%1)").arg(degisiklik) : QStringLiteral("Kaydet"));
    kaydet_->setEnabled(degisiklik > 0 && !kaydediliyor_);
    excel_->setEnabled(durum_.ogrenciler.has_value());
    if (!durum_.ogrenciler) {
        yigin_->setCurrentIndex(0);
        return;
    }
    yigin_->setCurrentIndex(1);
    const std::optional<CinsiyetDurumu::Sinif> gosterilen = durum_.gosterilenSinif();

    // Emptied before it is filled, else each redraw would add its rows below the old ones.
    ortak::duzeniBosalt(siniflar_);
    for (const CinsiyetDurumu::Sinif &sinif : durum_.siniflar()) {
        auto *satir = new QPushButton(siniflar_->parentWidget());
        satir->setObjectName(QStringLiteral("sinif"));
        satir->setCheckable(true);
        // With no class shown this comparison is false for each row, so none is checked.
        satir->setChecked(gosterilen == sinif);
        auto *s = new QHBoxLayout(satir);
        s->setContentsMargins(10, 0, 10, 0);
        // For a pair of "X" and "9-A" the label reads "9-A (X)"; with an empty first part it is
        // just "9-A".
        QLabel *ad = kelebek_ortak::etiket(sinif.first.isEmpty() ? sinif.second
                                                                 : sinif.second + QStringLiteral(" (") + sinif.first +
                                                                       QLatin1Char(')'),
                                           13, gosterilen == sinif ? 700 : 500, satir);
        // The labels lie over the button, so they let the mouse through for the press and the
        // hover to reach it.
        ad->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->addWidget(ad, 1);
        QLabel *eksik = kelebek_ortak::etiket(QString::number(durum_.eksik(sinif)), 13, 700, satir,
                                              QColor::fromRgba(AppTheme::kirmizi));
        eksik->setObjectName(QStringLiteral("eksik"));
        eksik->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->addWidget(eksik);
        satir->setMinimumHeight(34);
        // The shown class (checked) stands out as a chosen segment does.
        satir->setProperty("bolum", true);
        satir->setStyleSheet(QStringLiteral("QPushButton { min-height: 34px; max-height: 34px; padding: 0; border: none;"
                                            " border-radius: 8px; }"));
        ortak::rolVer(satir, DugmeRolu::metin);
        // The class is captured by value, since the loop variable is gone by the time of the
        // press.
        connect(satir, &QPushButton::clicked, this, [this, sinif] { sinifSec(sinif); });
        siniflar_->addWidget(satir);
    }
    siniflar_->addStretch();

    ortak::duzeniBosalt(ogrenciler_);
    QWidget *sag = ogrenciler_->parentWidget();
    ogrenciler_->addWidget(kelebek_ortak::etiket(QStringLiteral("Sağdaki sayı: cinsiyeti girilmemiş öğrenci."), 12,
                                                 400, sag, ortak::TemaRengi::ikincilYazi));
    if (gosterilen) {
        for (const KelebekOgrenci &o : durum_.sinifOgrencileri(*gosterilen)) {
            auto *satir = new QWidget(sag);
            satir->setObjectName(QStringLiteral("ogrenci_") + o.id);
            ortak::kaydaBagla(satir, QStringLiteral("ogrenci"), o.id);
            auto *s = new QHBoxLayout(satir);
            s->setContentsMargins(0, 2, 0, 2);
            auto *adlar = new QVBoxLayout;
            adlar->setSpacing(0);
            adlar->addWidget(kelebek_ortak::etiket(o.adSoyad(), 14, 700, satir));
            adlar->addWidget(kelebek_ortak::etiket(o.numara, 12, 400, satir, ortak::TemaRengi::ikincilYazi));
            s->addLayout(adlar, 1);
            // Fixed when the row is drawn and captured by both buttons. With c at "K", pressing
            // "K" passes nullopt and pressing "E" passes "E". ayarla() then redraws, so the new
            // buttons compare with the new value.
            const std::optional<QString> c = durum_.cinsiyet(o);
            for (const auto &[deger, etiket] : {std::pair{QStringLiteral("K"), QStringLiteral("Kız")},
                                                std::pair{QStringLiteral("E"), QStringLiteral("Erkek")}}) {
                auto *d = new QPushButton(etiket, satir);
                d->setObjectName(deger);
                d->setCheckable(true);
                d->setChecked(c == deger);
                ortak::rolVer(d, c == deger ? DugmeRolu::birincil : DugmeRolu::cerceveli);
                // A named copy for the lambda, because a structured binding could not be captured
                // before C++20.
                const QString secilen = deger;
                // The chosen segment pressed again leaves neither chosen.
                connect(d, &QPushButton::clicked, this, [this, o, secilen, c] {
                    ayarla(o, c == secilen ? std::nullopt : std::optional<QString>(secilen));
                });
                s->addWidget(d);
            }
            ogrenciler_->addWidget(satir);
        }
    }
    // Takes the spare height, so that a short class stays at the top.
    ogrenciler_->addStretch();
}
