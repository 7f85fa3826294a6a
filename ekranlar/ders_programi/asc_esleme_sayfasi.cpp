/*
 * Shows what was read from an aSc export, lets the user link teachers and sections, and creates
 * the timetable on the server. The constructor stacks the name, the summary with its notes and two
 * link lists in one scrolling column. The lists and kaydet() work on the same mapping, esleme_,
 * and a choice in a list rewrites the headings. kaydet() writes the links into the document, posts
 * it and leaves the new id in sonuc_, with later edits beside it. The mapping has to outlive the
 * lists, which is why the destructor deletes the child widgets itself.
 */
#include "ekranlar/ders_programi/asc_esleme_sayfasi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/ders_programi/esleme_listesi.h"
#include "bilesenler/bolum_yigini.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

AscEslemeSayfasi::AscEslemeSayfasi(AscEsleme esleme, QWidget *ebeveyn)
    : QWidget(ebeveyn), esleme_(std::move(esleme))
{
    setObjectName(QStringLiteral("asc_esleme_sayfasi"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    auto *cubuk = new QWidget(this);
    cubuk->setFixedHeight(64);
    auto *cd = new QHBoxLayout(cubuk);
    cd->setContentsMargins(12, 0, 16, 0);
    QPushButton *geri = cizelge_ogeleri::ikonDugmesi(CizelgeIkonu::sol, QStringLiteral("Geri"), cubuk);
    geri->setObjectName(QStringLiteral("geri"));
    connect(geri, &QPushButton::clicked, this, &AscEslemeSayfasi::kapat);
    cd->addWidget(geri);
    cd->addWidget(ortak::etiket(QStringLiteral("aSc'den içe aktar"), AppTheme::yazi(18, 700), ortak::TemaRengi::yazi,
                                cubuk),
                  1);
    kok->addWidget(cubuk);

    // A column of the page's width at most, scrolling as a whole.
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kaydirma->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto *icerik = new QWidget;
    icerik->setAutoFillBackground(false);
    auto *yatay = new QHBoxLayout(icerik);
    yatay->setContentsMargins(24, 20, 24, 24);
    auto *sutunKutusu = new QWidget(icerik);
    sutunKutusu->setMaximumWidth(760);
    auto *d = new QVBoxLayout(sutunKutusu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    yatay->addStretch(1);
    // The stretch of 100 against 1 on each side gives the column nearly the whole width until it
    // meets its 760 limit, after which the sides share the rest. With a content width of 1000, the
    // margins leave 952, the column takes 760 and 96 stays free on either side.
    yatay->addWidget(sutunKutusu, 100, Qt::AlignTop);
    yatay->addStretch(1);
    kaydirma->setWidget(icerik);

    // 1. The name.
    QLabel *etiket = ortak::etiket(QStringLiteral("Programın adı"), AppTheme::yazi(12.5, 600), ortak::TemaRengi::vurguYazi,
                                   sutunKutusu);
    d->addWidget(etiket);
    ad_ = new QLineEdit(esleme_.ad, sutunKutusu);
    ad_->setObjectName(QStringLiteral("ad"));
    ad_->setMaxLength(80);
    etiket->setBuddy(ad_);
    d->addWidget(ad_);
    QLabel *sayac = ortak::etiket(QString(), AppTheme::yazi(11.5), ortak::TemaRengi::ikincilYazi, sutunKutusu);
    sayac->setAlignment(Qt::AlignRight);
    auto sayaciGuncelle = [this, sayac] { sayac->setText(QStringLiteral("%1/80").arg(ad_->text().size())); };
    connect(ad_, &QLineEdit::textChanged, sayac, sayaciGuncelle);
    // Called once by hand, since the name was set before the connection was made.
    sayaciGuncelle();
    d->addWidget(sayac);

    // 2. to 4. What was read.
    ozet_ = ortak::etiket(esleme_.ozet(), AppTheme::yazi(14, 700), ortak::TemaRengi::yazi, sutunKutusu);
    ozet_->setObjectName(QStringLiteral("ozet"));
    ozet_->setWordWrap(true);
    d->addWidget(ozet_);
    for (const QString &not_ : std::as_const(esleme_.notlar)) {
        QLabel *n = ortak::etiket(QStringLiteral("• ") + not_, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, sutunKutusu);
        n->setObjectName(QStringLiteral("not"));
        n->setWordWrap(true);
        d->addWidget(n);
    }
    d->addSpacing(4);
    auto *uyari = new BilgiKutusu(QStringLiteral("aSc öğretmenlerin uygun olmadığı saatleri dosyaya yazmaz. Programı açınca "
                                                 "\"Öğretmenler\" sekmesinde öğretmenin adına tıklayıp kapalı gün ve saatlerini "
                                                 "girin."),
                                  QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, sutunKutusu);
    uyari->setObjectName(QStringLiteral("uyari"));
    d->addWidget(uyari);

    // 5. to 10. The links, each heading counting them as they are chosen.
    auto bolum = [&](EslemeModeli::Tur tur, const QString &ad, const QString &aciklama, QLabel *&baslik) {
        // baslik is a reference to the page's member, so the label created here becomes
        // ogretmenBasligi_ or subeBasligi_. It starts empty and gets its text from
        // basliklariYaz().
        d->addSpacing(12);
        baslik = ortak::etiket(QString(), AppTheme::yazi(16, 700), ortak::TemaRengi::yazi, sutunKutusu);
        baslik->setObjectName(ad + QStringLiteral("_basligi"));
        d->addWidget(baslik);
        QLabel *a = ortak::etiket(aciklama, AppTheme::yazi(13), ortak::TemaRengi::ikincilYazi, sutunKutusu);
        a->setWordWrap(true);
        d->addWidget(a);
        auto *model = new EslemeModeli(esleme_, tur);
        connect(model, &EslemeModeli::secildi, this, &AscEslemeSayfasi::basliklariYaz);
        auto *liste = new EslemeListesi(model, sutunKutusu);
        liste->setObjectName(ad);
        d->addWidget(liste);
        return liste;
    };
    ogretmenler_ = bolum(EslemeModeli::Tur::ogretmen, QStringLiteral("ogretmenler"),
                         QStringLiteral("Bağlanan öğretmen ileride programını telefonda görecek. Hesabı olmayan öğretmen "
                                        "(ücretli, görevlendirme) bağlanmadan kalabilir."),
                         ogretmenBasligi_);
    subeler_ = bolum(EslemeModeli::Tur::sube, QStringLiteral("subeler"),
                     QStringLiteral("Birleşik şubeler (ör. \"MESEM 10-A-B\") öğrenci listesindeki bir sınıfa bağlanmayabilir."),
                     subeBasligi_);
    // Must come after both sections are built, because it writes to both heading labels and their
    // pointers are not set earlier.
    basliklariYaz();

    // 11. Save and open.
    d->addSpacing(12);
    kaydet_ = new MesgulDugme(QStringLiteral("Kaydet ve aç"), DugmeRolu::birincil, CizelgeIkonu::kaydet, sutunKutusu);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    auto *satir = new QHBoxLayout;
    satir->addStretch();
    satir->addWidget(kaydet_);
    d->addLayout(satir);
    d->addStretch();
    kok->addWidget(kaydirma, 1);
}

// The lists read the mapping the page holds, and a row's open drop-down
// hands its choice over on the focus change its deletion brings: the
// widgets go while the mapping is still there.
AscEslemeSayfasi::~AscEslemeSayfasi()
{
    // Members are destroyed before the QWidget base deletes its children. Left to the base, the
    // lists would go after esleme_ and could still reach into it.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Both headings are rewritten whichever list changed, so the slot does not need to know the
// sender.
void AscEslemeSayfasi::basliklariYaz()
{
    ogretmenBasligi_->setText(esleme_.ogretmenBasligi());
    subeBasligi_->setText(esleme_.subeBasligi());
}

void AscEslemeSayfasi::kapat()
{
    // Inside a section stack the page has to be taken off that stack; standing alone, it closes
    // like an ordinary window.
    if (BolumYigini::bul(this))
        BolumYigini::sayfaKapat(this);
    else
        close();
}

QCoro::Task<> AscEslemeSayfasi::kaydet()
{
    // The flag is set only after the checks below pass, so a rejected name or link leaves the
    // button ready for another try.
    if (kaydediliyor_)
        co_return;
    // A name of spaces alone becomes empty here and is refused, though the counter has counted
    // those spaces.
    const QString ad = ad_->text().trimmed();
    if (ad.isEmpty()) {
        ortak::bildir(this, QStringLiteral("Programa bir ad verin."), true);
        co_return;
    }
    // The choices are checked against what the reader opens again before anything is sent.
    if (const std::optional<QString> hata = esleme_.eslemeleriYaz()) {
        ortak::bildir(this, *hata, true);
        co_return;
    }
    // The user can leave during the request and the page be deleted, while this coroutine still
    // resumes. The pointer turns null in that case.
    QPointer<AscEslemeSayfasi> ben(this);
    kaydediliyor_ = true;
    kaydet_->setMesgul(true);
    try {
        // Kept in a local as well as in the call, because it is compared with the document after
        // the wait to find edits made meanwhile.
        const Json govde = esleme_.govde(ad);
        auto cagri = [govde](ApiIstemcisi &i) {
            return i.post(QStringLiteral("/v1/yonetim/ders-programlari"), govde, std::chrono::seconds(60));
        };
        const Json cevap = co_await ButunKayit::gorulmedenYaz(OturumKapsami::oku(), cagri);
        const auto id = cevap.find("id");
        // An answer without a text id is treated like a failed request: the throw goes to the
        // handler below, which frees the button and shows the message.
        if (id == cevap.end() || !id->is_string())
            throw TurHatasi("metin bekleniyordu: id");
        if (!ben)
            co_return;
        // sonuc_ is shared, so a caller that took it earlier can still read it once the page is
        // gone. It is filled before kapat() for that reason.
        sonuc_->id = QString::fromStdString(id->get<std::string>());
        // Choices and a name changed while the timetable was being created
        // are not in it: they go along to the editor as unsaved edits.
        const QString simdikiAd = ad_->text().trimmed().isEmpty() ? ad : ad_->text().trimmed();
        // The links are written into the document first, and the comparison runs only if that
        // reports no error. If "A" was sent and the field now says "B", the document and "B" go
        // along; a field emptied meanwhile counts as still "A". With nothing changed, sonrakiler
        // stays empty.
        if (!esleme_.eslemeleriYaz() && (simdikiAd != ad || esleme_.belge.toJson() != govde["belge"]))
            sonuc_->sonrakiler = std::pair{esleme_.belge, simdikiAd};
        kapat();
    } catch (...) {
        // The request can also fail after the page has gone, and then there is no button to free
        // and nowhere to show the message.
        if (!ben)
            co_return;
        kaydediliyor_ = false;
        kaydet_->setMesgul(false);
        ortak::bildir(this, api::hataMetni(std::current_exception()), true);
    }
}
