// The dress-code tab's parent-notice view: its loader, its list and the
// letters it prints.

#include "ekranlar/raporlar/kiyafet_sekmesi.h"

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
#include <QToolButton>
#include <QVBoxLayout>

namespace {

} // namespace

QDate KiyafetSekmesi::donemBasi(QDate gun)
{
    if (gun.month() >= 9)
        return QDate(gun.year(), 9, 1);
    if (gun.month() == 1)
        return QDate(gun.year() - 1, 9, 1);
    return QDate(gun.year(), 2, 1);
}

QCoro::Task<> KiyafetSekmesi::tebligatYukle(bool sessiz)
{
    QPointer<KiyafetSekmesi> ben = this;
    const int t = sessiz ? tSayac_ : ++tSayac_;
    if (!sessiz) {
        tYukleniyor_ = true;
        tHata_.reset();
        ciz();
    }
    try {
        const QDate b = tBas_;
        const QDate s = tBit_;
        KiyafetRaporu r = co_await getir(b, s);
        if (!ben || ben->tSayac_ != t)
            co_return;
        // A chosen student without any violation in the new range is let go.
        QSet<QString> kalan;
        for (const RaporIhlali &i : r.ihlaller) {
            if (tSecili_.contains(i.ogrenci.id))
                kalan.insert(i.ogrenci.id);
        }
        tSecili_ = kalan;
        tRapor_ = std::move(r);
        tHata_.reset();
    } catch (...) {
        const QString metin = api::hataMetni(std::current_exception());
        if (!ben || ben->tSayac_ != t || sessiz)
            co_return;
        tHata_ = metin;
    }
    if (!sessiz)
        tYukleniyor_ = false;
    ciz();
}

QList<IhlalOzeti> KiyafetSekmesi::tOgrenciler() const
{
    if (!tRapor_)
        return {};
    const QString q = excel_okuma::trBuyuk(tAramaMetni_.trimmed());
    const int enAz = q.isEmpty() ? rapor_verileri::esik(tEsikMetni_) : 1;
    QList<IhlalOzeti> l = IhlalOzeti::grupla(tRapor_->ihlaller, enAz);
    if (!q.isEmpty()) {
        // The number is folded as the typed text is, so "12a" finds "12A".
        l.removeIf([&q](const IhlalOzeti &o) {
            return !excel_okuma::trBuyuk(o.ogrenci.tamAd()).contains(q) && !excel_okuma::trBuyuk(o.ogrenci.numara).contains(q);
        });
    }
    return l;
}

void KiyafetSekmesi::tTarihKoy(bool baslangic, QDate gun)
{
    if (baslangic) {
        tBas_ = gun;
        if (tBit_ < gun)
            tBit_ = gun;
    } else {
        tBit_ = gun;
        if (tBas_ > gun)
            tBas_ = gun;
    }
    tebligatYukle();
}

void KiyafetSekmesi::tTarihSec(bool baslangic)
{
    [](QPointer<KiyafetSekmesi> ben, bool baslangic) -> QCoro::Task<> {
        const QDate secili = baslangic ? ben->tBas_ : ben->tBit_;
        const QDate bugun = ben->bugun_;
        const QString yardim = baslangic ? QStringLiteral("BAŞLANGIÇ TARİHİ") : QStringLiteral("BİTİŞ TARİHİ");
        const QDate ilk = std::min(QDate(2024, 1, 1), bugun);
        const std::optional<QDate> g = co_await tarih_secici::sec(ben, ilk, bugun, std::clamp(secili, ilk, bugun), yardim);
        if (ben && g)
            ben->tTarihKoy(baslangic, *g);
    }(this, baslangic);
}

void KiyafetSekmesi::tAramaYaz(const QString &metin)
{
    tAramaMetni_ = metin;
    ciz();
}

void KiyafetSekmesi::tEsikYaz(const QString &metin)
{
    tEsikMetni_ = metin;
    ciz();
}

void KiyafetSekmesi::tSec(const QString &ogrenciId, bool secili)
{
    if (secili)
        tSecili_.insert(ogrenciId);
    else
        tSecili_.remove(ogrenciId);
    ciz();
}

void KiyafetSekmesi::tHepsiniSec()
{
    const QList<IhlalOzeti> l = tOgrenciler();
    const bool hepsi = !l.isEmpty() && tSecilenler().size() == l.size();
    for (const IhlalOzeti &o : l) {
        if (hepsi)
            tSecili_.remove(o.ogrenci.id);
        else
            tSecili_.insert(o.ogrenci.id);
    }
    ciz();
}

QList<IhlalOzeti> KiyafetSekmesi::tSecilenler() const
{
    QList<IhlalOzeti> l = tOgrenciler();
    l.removeIf([this](const IhlalOzeti &o) { return !tSecili_.contains(o.ogrenci.id); });
    return l;
}

void KiyafetSekmesi::tebligatPdf(const QList<IhlalOzeti> &ogrenciler)
{
    if (ogrenciler.isEmpty())
        return;
    // The school number is the server's free text: it goes into the file
    // name through the one helper for names made from data.
    const QString taban = ogrenciler.size() == 1 ? QStringLiteral("Veli_Tebligati_") + kelebek_sinav::temizAd(ogrenciler.front().ogrenci.numara)
                                                 : QStringLiteral("Veli_Tebligatlari");
    const QString b = raporlar_ekrani::iso(tBas_);
    const QString s = raporlar_ekrani::iso(tBit_);
    raporlar_ekrani::pdfAc(this, pdf_raporlari::pdfAdi(taban, b, s), [b, s, ogrenciler](const RaporBasligi &c) {
        return pdf_raporlari::kiyafetVeliTebligatiPdf(c, b, s, ogrenciler);
    });
}

QWidget *KiyafetSekmesi::tebligatGorunumu()
{
    const QList<IhlalOzeti> liste = tOgrenciler();
    const QList<IhlalOzeti> secilen = tSecilenler();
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
                                          raporlar_ekrani::tamTarih(baslangic ? tBas_ : tBit_),
                                      DugmeRolu::cerceveli, Ikon::takvim, std::nullopt, kart);
        d->setObjectName(baslangic ? QStringLiteral("t_baslangic") : QStringLiteral("t_bitis"));
        connect(d, &QPushButton::clicked, this, [this, baslangic] { tTarihSec(baslangic); });
        tarihler->addWidget(d, 1);
    }
    kd->addLayout(tarihler);
    // The view is made anew on each change: the field keeps the focus.
    const auto alan = [this, kart, kd](const QString &etiket, const QString &ad, const QString &metin, Ikon ikon,
                                       void (KiyafetSekmesi::*yaz)(const QString &)) {
        kd->addWidget(ortak::etiket(etiket, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, kart));
        auto *a = new QLineEdit(metin, kart);
        a->setObjectName(ad);
        a->addAction(ortak::temaIkonu(ikon, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
        connect(a, &QLineEdit::textEdited, this, [this, ad, yaz](const QString &m) {
            (this->*yaz)(m);
            if (auto *yeni = findChild<QLineEdit *>(ad)) {
                yeni->setFocus();
                yeni->setCursorPosition(int(m.size()));
            }
        });
        kd->addWidget(a);
        return a;
    };
    alan(QStringLiteral("Öğrenci ara (ad ya da numara)"), QStringLiteral("t_arama"), tAramaMetni_, Ikon::ara,
         &KiyafetSekmesi::tAramaYaz);
    QLineEdit *esik = alan(QStringLiteral("Toplu liste: en az ihlal sayısı"), QStringLiteral("t_esik"), tEsikMetni_,
                           Ikon::suzgec, &KiyafetSekmesi::tEsikYaz);
    esik->setMaxLength(3);
    esik->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), esik));
    esik->setInputMethodHints(Qt::ImhDigitsOnly);
    esik->setEnabled(tAramaMetni_.trimmed().isEmpty());
    const qsizetype k = secilen.size();
    kd->addWidget(raporlar_ekrani::pdfDugmesi(
        k > 0 ? QStringLiteral("Seçilen ") + QString::number(k) + QStringLiteral(" öğrencinin tebligatını PDF al")
              : QStringLiteral("Seçilenlerin tebligatını PDF al"),
        !tYukleniyor_ && k > 0 ? std::function<void()>([this, secilen] { tebligatPdf(secilen); }) : nullptr));
    if (!liste.isEmpty()) {
        const bool hepsi = k == liste.size();
        QPushButton *d = ortak::dugme(hepsi ? QStringLiteral("Seçimi kaldır")
                                            : QStringLiteral("Listedekilerin hepsini seç (") + QString::number(liste.size()) +
                                                  QLatin1Char(')'),
                                      DugmeRolu::metin, hepsi ? Ikon::kutuIsaretli : Ikon::kutuBos, std::nullopt, kart);
        d->setObjectName(QStringLiteral("hepsini_sec"));
        connect(d, &QPushButton::clicked, this, [this] { tHepsiniSec(); });
        kd->addWidget(d, 0, Qt::AlignLeft);
    }

    std::vector<QWidget *> parcalar{modSecici(), kart};
    if (tYukleniyor_ && !tRapor_)
        parcalar.push_back(raporlar_ekrani::yukleniyor());
    else if (tHata_)
        parcalar.push_back(raporlar_ekrani::hata(*tHata_, [this] { tebligatYukle(); }));
    else if (liste.isEmpty())
        parcalar.push_back(raporlar_ekrani::bos(!tAramaMetni_.trimmed().isEmpty()
                                                    ? QStringLiteral("Bu aralıkta ihlali olan eşleşen öğrenci yok.")
                                                    : QStringLiteral("Bu tarih aralığında eşiği aşan öğrenci yok.")));
    const QString bicim = rapor_verileri::gunBicimi(raporlar_ekrani::iso(tBas_), raporlar_ekrani::iso(tBit_));
    const int adet = tHata_ ? 0 : int(liste.size());
    return raporlar_ekrani::sekme(parcalar, adet, [this, liste, bicim](int i) {
        const IhlalOzeti &o = liste[i];
        auto *kart = new Kart(nullptr, 16, 12);
        kart->setObjectName(QStringLiteral("tebligat_satiri"));
        auto *d = new QHBoxLayout;
        auto *kutu = new QCheckBox(kart);
        kutu->setChecked(tSecili_.contains(o.ogrenci.id));
        const QString id = o.ogrenci.id;
        connect(kutu, &QCheckBox::toggled, this, [this, id](bool s) { tSec(id, s); });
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
        QStringList gunler;
        for (const RaporIhlali &i : o.ihlaller)
            gunler.append(QDate::fromString(i.tarih, Qt::ISODate).toString(bicim));
        QLabel *t = ortak::etiket(QStringLiteral("Tarihler: ") + gunler.join(QStringLiteral(", ")), AppTheme::yazi(11.5),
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
        connect(pdf, &QToolButton::clicked, this, [this, o] { tebligatPdf({o}); });
        d->addWidget(pdf, 0, Qt::AlignTop);
        kart->duzen()->addLayout(d);
        return static_cast<QWidget *>(kart);
    });
}
