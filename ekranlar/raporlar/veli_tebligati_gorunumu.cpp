/*
 * Holds the state of the parent-letter view (date range, search text, threshold, last report and
 * chosen ids) and builds its widgets from that state. listeYukle() fills the report,
 * listelenenler() derives the visible students from it, secilenler() narrows those to the chosen,
 * and yazilariAc() turns them into letters. Changes of range, search or threshold end in a redraw
 * by the tab, which calls for gorunum() again. Ticks take another path: secimiGoster() updates the
 * boxes and buttons in place. The class is no QObject, so its connections use the tab `ust_` as
 * their context and end with it.
 */
#include "ekranlar/raporlar/veli_tebligati_gorunumu.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tarih_secici.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/tablolar/excel_okuma.h"
#include "cekirdek/kelebek/kelebek_sinav_durumu.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/veli_tebligati_pdf.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The range starts as the current term up to today. Nothing is loaded here; that waits for
// listeYukle().
VeliTebligatiGorunumu::VeliTebligatiGorunumu(QDate bugun, QWidget *ust, Eylemler eylemler)
    : bugun_(bugun)
    , ust_(ust)
    , eylemler_(std::move(eylemler))
    , bas_(donemIlkGunu(bugun))
    , bit_(bugun)
{
}

// September to December begin on 1 September of the same year, January on that of the year before,
// February to August on 1 February. So 15 January 2025 gives 1 September 2024, and 10 July 2025
// gives 1 February 2025.
QDate VeliTebligatiGorunumu::donemIlkGunu(QDate tarih)
{
    if (tarih.month() >= 9)
        return QDate(tarih.year(), 9, 1);
    if (tarih.month() == 1)
        return QDate(tarih.year() - 1, 9, 1);
    return QDate(tarih.year(), 2, 1);
}

QCoro::Task<> VeliTebligatiGorunumu::listeYukle(bool sessiz)
{
    // A loud load takes a new number and so outdates those before it; a silent one borrows the
    // current number and outdates none. With a loud load at 5, a silent one also carries 5, and
    // the next loud load, 6, makes both stale.
    const int t = sessiz ? sayac_ : ++sayac_;
    if (!sessiz) {
        yukleniyor_ = true;
        hata_.reset();
        eylemler_.cizilsin();
    }
    // The view goes with its tab.
    co_await raporlar_ekrani::sonucuGoster<KiyafetRaporu>(
        ust_, eylemler_.raporGetir(bas_, bit_), sessiz, [this, t] { return sayac_ == t; },
        [this, sessiz](const std::optional<KiyafetRaporu> &rapor, const QString &hata) {
            if (rapor) {
                // A chosen student without any violation in the new range is
                // let go.
                QSet<QString> kalan;
                // The test is for a violation in the range, not for being listed: a chosen student
                // now below the threshold stays in the set, though secilenler() leaves them out.
                // Several violations of one student collapse to a single id.
                for (const RaporIhlali &i : rapor->ihlaller) {
                    if (secili_.contains(i.ogrenci.id))
                        kalan.insert(i.ogrenci.id);
                }
                secili_ = kalan;
                rapor_ = rapor;
                hata_.reset();
            } else {
                // The earlier report and the choice survive a failure; gorunum() shows the error
                // in place of the rows.
                hata_ = hata;
            }
            if (!sessiz)
                yukleniyor_ = false;
            eylemler_.cizilsin();
        },
        2);
}

// Worked out afresh from the report on each call, so it follows the search and threshold texts at
// once without a new load.
QList<IhlalOzeti> VeliTebligatiGorunumu::listelenenler() const
{
    if (!rapor_)
        return {};
    const QString q = excel_okuma::trBuyuk(aramaMetni_.trimmed());
    // A search overrides the threshold: with 3 set, a student with one violation is missing from
    // the plain list but can be found by name or number.
    const int enAz = q.isEmpty() ? rapor_verileri::esik(esikMetni_) : 1;
    QList<IhlalOzeti> l = IhlalOzeti::grupla(rapor_->ihlaller, enAz);
    if (!q.isEmpty()) {
        // The number is folded as the typed text is, so "12a" finds "12A".
        l.removeIf([&q](const IhlalOzeti &o) {
            return !excel_okuma::trBuyuk(o.ogrenci.tamAd()).contains(q) && !excel_okuma::trBuyuk(o.ogrenci.numara).contains(q);
        });
    }
    return l;
}

// Sets one end and drags the other along when they would cross: with 1 February to 10 March, a
// start of 15 March makes both ends 15 March. The new range needs a new report, hence the load.
void VeliTebligatiGorunumu::aralikUcuKoy(bool baslangic, QDate tarih)
{
    if (baslangic) {
        bas_ = tarih;
        if (bit_ < tarih)
            bit_ = tarih;
    } else {
        bit_ = tarih;
        if (bas_ > tarih)
            bas_ = tarih;
    }
    listeYukle();
}

void VeliTebligatiGorunumu::aralikUcuSec(bool baslangic)
{
    // The lambda captures nothing and takes its data as parameters, because a coroutine copies
    // parameters into its frame, while captures would die with the temporary lambda at the first
    // wait.
    [](VeliTebligatiGorunumu *bu, QPointer<QWidget> ben, bool baslangic) -> QCoro::Task<> {
        const QDate secili = baslangic ? bu->bas_ : bu->bit_;
        const QDate bugun = bu->bugun_;
        const QString yardim = baslangic ? QStringLiteral("BAŞLANGIÇ TARİHİ") : QStringLiteral("BİTİŞ TARİHİ");
        // If today lies before 2024 the lower bound drops to today, which keeps the bounds in
        // order as std::clamp requires.
        const QDate ilk = std::min(QDate(2024, 1, 1), bugun);
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, ilk, bugun, std::clamp(secili, ilk, bugun), yardim);
        // The tab may have closed while the picker was open; `ben` is tested before `bu` is
        // touched, as the view goes with its tab. A cancelled picker gives no date and changes
        // nothing.
        if (ben && g)
            bu->aralikUcuKoy(baslangic, *g);
    }(this, ust_, baslangic);
}

// A redraw is enough here, as the report already holds the violations of the whole range and the
// list is filtered from it.
void VeliTebligatiGorunumu::aramaYaz(const QString &metin)
{
    aramaMetni_ = metin;
    eylemler_.cizilsin();
}

void VeliTebligatiGorunumu::enAzYaz(const QString &metin)
{
    esikMetni_ = metin;
    eylemler_.cizilsin();
}

// Reached from a row's box. The in-place update sets that same box again, which is harmless
// because kutulariEsle() blocks its signals.
void VeliTebligatiGorunumu::ogrenciSec(const QString &ogrenciId, bool secili)
{
    if (secili)
        secili_.insert(ogrenciId);
    else
        secili_.remove(ogrenciId);
    secimiGoster();
}

void VeliTebligatiGorunumu::hepsiniSec()
{
    const QList<IhlalOzeti> l = listelenenler();
    // Settled before the loop, which changes the very set it is computed from. Just the listed
    // students are touched, so a choice hidden by a search stays. With 2 of 5 chosen the press
    // chooses all 5; with 5 of 5 it clears them.
    const bool hepsi = !l.isEmpty() && secilenler().size() == l.size();
    for (const IhlalOzeti &o : l) {
        if (hepsi)
            secili_.remove(o.ogrenci.id);
        else
            secili_.insert(o.ogrenci.id);
    }
    secimiGoster();
}

void VeliTebligatiGorunumu::secimiGoster()
{
    if (eylemler_.satirlar)
        kutulariEsle(eylemler_.satirlar());
    dugmeleriGuncelle();
}

// Both buttons are held by QPointer and may be gone or not yet made, so each is tested. The count
// covers listed students alone, matching what secilenler() hands to the PDF.
void VeliTebligatiGorunumu::dugmeleriGuncelle()
{
    const QList<IhlalOzeti> liste = listelenenler();
    const qsizetype k = std::count_if(liste.cbegin(), liste.cend(),
                                      [this](const IhlalOzeti &o) { return secili_.contains(o.ogrenci.id); });
    if (pdf_) {
        pdf_->setText(k > 0 ? QStringLiteral("Seçilen ") + QString::number(k) + QStringLiteral(" öğrencinin tebligatını PDF al")
                            : QStringLiteral("Seçilenlerin tebligatını PDF al"));
        // During a loud load the list still shows the old report, so the button waits for the new
        // one.
        pdf_->setEnabled(!yukleniyor_ && k > 0);
    }
    if (hepsi_) {
        const bool hepsi = k == liste.size();
        hepsi_->setText(hepsi ? QStringLiteral("Seçimi kaldır")
                              : QStringLiteral("Listedekilerin hepsini seç (") + QString::number(liste.size()) +
                                    QLatin1Char(')'));
        ortak::ikonVer(hepsi_, hepsi ? Ikon::kutuIsaretli : Ikon::kutuBos);
    }
}

QList<IhlalOzeti> VeliTebligatiGorunumu::secilenler() const
{
    QList<IhlalOzeti> l = listelenenler();
    l.removeIf([this](const IhlalOzeti &o) { return !secili_.contains(o.ogrenci.id); });
    return l;
}

// Opens one preview for the given students; an empty list opens none. A single letter carries the
// student's number in the file name, several share a common name.
void VeliTebligatiGorunumu::yazilariAc(const QList<IhlalOzeti> &ogrenciler)
{
    if (ogrenciler.isEmpty())
        return;
    // The school number is the server's free text: it goes into the file
    // name through the one helper for names made from data.
    const QString taban = ogrenciler.size() == 1 ? QStringLiteral("Veli_Tebligati_") + kelebek_sinav::temizAd(ogrenciler.front().ogrenci.numara)
                                                 : QStringLiteral("Veli_Tebligatlari");
    const QString b = raporlar_ekrani::iso(bas_);
    const QString s = raporlar_ekrani::iso(bit_);
    // The dates and students are captured by value, as the preview calls this function later, when
    // the range or the list may have changed.
    raporlar_ekrani::pdfAc(ust_, pdf_raporlari::pdfAdi(taban, b, s), [b, s, ogrenciler](const RaporBasligi &c) {
        return pdf_raporlari::kiyafetVeliTebligatiPdf(c, b, s, ogrenciler);
    });
}

void VeliTebligatiGorunumu::kutulariEsle(const QList<QWidget *> &satirlar) const
{
    for (QWidget *satir : satirlar) {
        auto *kutu = satir->findChild<QCheckBox *>();
        if (!kutu)
            continue;
        // Without the blocker setChecked() would emit toggled, which runs ogrenciSec() and
        // secimiGoster() and comes back into this loop.
        const QSignalBlocker kilit(kutu);
        kutu->setChecked(secili_.contains(satir->property("ogrenci_id").toString()));
    }
}

// Returns the head widgets, the row count, a function building row i and a function giving its
// key. Both functions work on their own copy of the list, so an index stays right even if the
// state changes before they are called.
SekmeIcerigi VeliTebligatiGorunumu::gorunum()
{
    const QList<IhlalOzeti> liste = listelenenler();
    QVBoxLayout *kd = nullptr;
    QWidget *kart = raporlar_ekrani::kart(&kd);
    kd->addWidget(ortak::etiket(QStringLiteral("Veli bilgilendirme ve uyarı yazısı"), AppTheme::yazi(16, 700),
                                ortak::TemaRengi::yazi, kart));
    QLabel *aciklama = ortak::etiket(
        QStringLiteral("Veli çağrıldığında önüne konur: ihlal günleri, sebepleri, tespit eden nöbetçi öğretmen; altında "
                       "kılık kıyafetten sorumlu müdür yardımcısı, okul müdürü ve velinin tebellüğ imzası. Her öğrenci ayrı "
                       "sayfada."),
        AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart);
    aciklama->setWordWrap(true);
    kd->addWidget(aciklama);
    auto *tarihler = new QHBoxLayout;
    for (const bool baslangic : {true, false}) {
        QPushButton *d = ortak::dugme((baslangic ? QStringLiteral("Başlangıç: ") : QStringLiteral("Bitiş: ")) +
                                          raporlar_ekrani::tamTarih(baslangic ? bas_ : bit_),
                                      DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, kart);
        d->setObjectName(baslangic ? QStringLiteral("t_baslangic") : QStringLiteral("t_bitis"));
        QObject::connect(d, &QPushButton::clicked, ust_, [this, baslangic] { aralikUcuSec(baslangic); });
        tarihler->addWidget(d, 1);
    }
    kd->addLayout(tarihler);
    const auto alan = [this, kart, kd](const QString &etiket, const QString &ad, const QString &metin, Ikon ikon,
                                       void (VeliTebligatiGorunumu::*yaz)(const QString &)) {
        kd->addWidget(ortak::etiket(etiket, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
        auto *a = new QLineEdit(metin, kart);
        a->setObjectName(ad);
        a->addAction(ortak::temaIkonu(ikon, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
        // textEdited fires for the user's typing and not for text set by code, so refilling the
        // field in a redraw starts no further redraw.
        QObject::connect(a, &QLineEdit::textEdited, ust_, [this, yaz](const QString &m) { (this->*yaz)(m); });
        kd->addWidget(a);
        return a;
    };
    alan(QStringLiteral("Öğrenci ara (ad ya da numara)"), QStringLiteral("t_arama"), aramaMetni_, Ikon::ara,
         &VeliTebligatiGorunumu::aramaYaz);
    QLineEdit *esik = alan(QStringLiteral("Toplu liste: en az ihlal sayısı"), QStringLiteral("t_esik"), esikMetni_,
                           Ikon::suzgec, &VeliTebligatiGorunumu::enAzYaz);
    esik->setMaxLength(3);
    esik->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), esik));
    esik->setInputMethodHints(Qt::ImhDigitsOnly);
    // listelenenler() ignores the threshold while a search is typed, so the field is disabled for
    // that time.
    esik->setEnabled(aramaMetni_.trimmed().isEmpty());
    // The letters of the students chosen when the button is pressed.
    pdf_ = raporlar_ekrani::pdfDugmesi(QString(), [this] { yazilariAc(secilenler()); });
    kd->addWidget(pdf_);
    // Cleared first, so dugmeleriGuncelle() below cannot write to the button of the former drawing
    // when the list is empty.
    hepsi_ = nullptr;
    if (!liste.isEmpty()) {
        hepsi_ = ortak::dugme(QString(), DugmeRolu::metin, std::nullopt, std::nullopt, kart);
        hepsi_->setObjectName(QStringLiteral("hepsini_sec"));
        QObject::connect(hepsi_, &QPushButton::clicked, ust_, [this] { hepsiniSec(); });
        kd->addWidget(hepsi_, 0, Qt::AlignLeft);
    }
    // Gives both buttons their text and state; they were made with empty labels, so this has to
    // follow them.
    dugmeleriGuncelle();

    std::vector<QWidget *> parcalar{eylemler_.basParcasi(), kart};
    // The loading notice appears only when there is no earlier report; otherwise the old rows stay
    // until the new ones come.
    if (yukleniyor_ && !rapor_)
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    else if (hata_)
        parcalar.push_back(raporlar_ekrani::hata(*hata_, [this] { listeYukle(); }));
    else if (liste.isEmpty())
        parcalar.push_back(raporlar_ekrani::bos(!aramaMetni_.trimmed().isEmpty()
                                                    ? QStringLiteral("Bu aralıkta ihlali olan eşleşen öğrenci yok.")
                                                    : QStringLiteral("Bu tarih aralığında eşiği aşan öğrenci yok.")));
    const QString bicim = rapor_verileri::gunBicimi(raporlar_ekrani::iso(bas_), raporlar_ekrani::iso(bit_));
    // On an error the list may still hold the students of the last good report, so the count is
    // forced to 0 to keep their rows away.
    const int adet = hata_ ? 0 : int(liste.size());
    const auto gunleri = [bicim](const IhlalOzeti &o) {
        QStringList gunler;
        for (const RaporIhlali &i : o.ihlaller)
            gunler.append(QDate::fromString(i.tarih, Qt::ISODate).toString(bicim));
        return gunler;
    };
    // The box follows the choice (`kutulariEsle`); the row's own PDF takes
    // the student's violations as they are when it is pressed.
    const auto anahtar = [liste, gunleri](int i) {
        const IhlalOzeti &o = liste[i];
        return raporlar_ekrani::anahtar({o.ogrenci.id, o.ogrenci.tamAd(), QString::number(o.adet()), o.ogrenci.numara,
                                         o.ogrenci.sinifGosterim(), gunleri(o).join(QChar(0x1E))});
    };
    const auto satir = [this, liste, gunleri](int i) {
        const IhlalOzeti &o = liste[i];
        auto *kart = new Kart(nullptr, 16, 12);
        kart->setObjectName(QStringLiteral("tebligat_satiri"));
        const QString id = o.ogrenci.id;
        // kutulariEsle() reads this id back to find the box's student.
        kart->setProperty("ogrenci_id", id);
        auto *d = new QHBoxLayout;
        auto *kutu = new QCheckBox(kart);
        // Ticked before the connection is made, so building a row does not count as a choice.
        kutu->setChecked(secili_.contains(id));
        QObject::connect(kutu, &QCheckBox::toggled, ust_, [this, id](bool s) { ogrenciSec(id, s); });
        d->addWidget(kutu, 0, Qt::AlignTop);
        auto *sol = new QVBoxLayout;
        auto *ust = new QHBoxLayout;
        QLabel *ad = ortak::etiket(o.ogrenci.tamAd(), AppTheme::yazi(14.5, 700), ortak::TemaRengi::yazi, kart);
        ad->setWordWrap(true);
        ust->addWidget(ad, 1);
        ust->addWidget(new SoftChip(QString::number(o.adet()) + QStringLiteral(" ihlal"), QColor::fromRgba(AppTheme::kirmizi),
                                    std::nullopt, 11, kart));
        sol->addLayout(ust);
        sol->addWidget(ortak::etiket(QStringLiteral("No ") + o.ogrenci.numara + QStringLiteral("  •  ") +
                                         o.ogrenci.sinifGosterim(),
                                     AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
        QLabel *t = ortak::etiket(QStringLiteral("Tarihler: ") + gunleri(o).join(QStringLiteral(", ")), AppTheme::yazi(11.5),
                                  ortak::TemaRengi::ikincilYazi, kart);
        t->setObjectName(QStringLiteral("tarihler"));
        t->setWordWrap(true);
        sol->addWidget(t);
        d->addLayout(sol, 1);
        auto *pdf = new QToolButton(kart);
        pdf->setObjectName(QStringLiteral("ogrenci_pdf"));
        ortak::rolVer(pdf, DugmeRolu::ikon, ortak::TemaRengi::vurguYazi);
        ortak::ikonVer(pdf, Ikon::belge, 20);
        pdf->setToolTip(QStringLiteral("Bu öğrencinin tebligatı (PDF)"));
        pdf->setAutoRaise(true);
        QObject::connect(pdf, &QToolButton::clicked, ust_, [this, id] {
            // Looked up by id at the press, as the row may be older than the list. A student no
            // longer listed gives no letter.
            const QList<IhlalOzeti> l = listelenenler();
            const auto o = std::find_if(l.cbegin(), l.cend(), [&id](const IhlalOzeti &x) { return x.ogrenci.id == id; });
            if (o != l.cend())
                yazilariAc({*o});
        });
        d->addWidget(pdf, 0, Qt::AlignTop);
        kart->duzen()->addLayout(d);
        return static_cast<QWidget *>(kart);
    };
    return {parcalar, adet, satir, anahtar};
}
