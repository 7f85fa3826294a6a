/*
 * Shows and edits the exam settings: gender rule, invigilator default, exempt teachers and special
 * students, with a picker dialog for adding a student. Fresh data enters through veriAl and waits
 * in bekleyen_ until no popup or pressed button is in the way; then elBosalinca takes it over and
 * ciz rebuilds the cards. The two radio groups write at once, while teachers and students are
 * edited in durum_ and written by their own save buttons. The writes share istek, which sets
 * mesgul_, and radio choices made meanwhile queue in bekleyenAyarlar_. After new data or a
 * finished save the order is durum_.veriAl, tabanlariBildir, then drawing.
 */
#include "ekranlar/kelebek/kelebek_ayarlari.h"

#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/sirasi_gelince.h"
#include "bilesenler/tiklama/basma_hedefi.h"
#include "cekirdek/ortak/tazeleme.h"
#include "cekirdek/ortak/tazelenir.h"

#include "bilesenler/bolum_yigini.h"
#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/tiklama/pencere_duzeni.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "cekirdek/ortak/tazelenir.h"
#include "ekranlar/kelebek/kelebek_cinsiyet_ekrani.h"
#include "ekranlar/kelebek/kelebek_ortak.h"
#include "theme/app_theme.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The settings are written to this path, but the three records in the constructor are given the
// parent path below for reading, because the setup is read as a whole.
const QString ayarYolu = QStringLiteral("/v1/yonetim/kelebek/ayarlar");
const QString ayarlarinOkumaYolu = QStringLiteral("/v1/yonetim/kelebek");

// The search starts at w itself and climbs to the nearest scroll area. The result may be null, and
// ciz then leaves out the scroll position.
QScrollArea *kaydirmaAlani(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *k = qobject_cast<QScrollArea *>(p))
            return k;
    }
    return nullptr;
}

} // namespace

// ---- AyarlarSekmesi

AyarlarSekmesi::AyarlarSekmesi(const KelebekVeri &veri, std::function<void(const Json &)> guncelle,
                               std::function<QCoro::Task<>()> yukle, QWidget *ebeveyn)
    : QWidget(ebeveyn), veri_(veri), guncelle_(std::move(guncelle)), yukle_(std::move(yukle)),
      ayarKaydi_(QStringLiteral("Sınav ayarları"), ayarlarinOkumaYolu, AyarlarDurumu::okunanAyarOzu),
      muafKaydi_(QStringLiteral("Sınav ayarları"), ayarlarinOkumaYolu, AyarlarDurumu::okunanAyarOzu),
      ozelKaydi_(QStringLiteral("Özel durumlu öğrenciler"), ayarlarinOkumaYolu, AyarlarDurumu::okunanOzelOzu)
{
    setObjectName(QStringLiteral("ayarlar_sekmesi"));
    // durum_ has to be filled before tabanlariBildir, which reads the bases muafTabani and
    // ozelTabani from it, and before ciz, which draws the lists it holds.
    durum_.veriAl(veri_);
    tabanlariBildir();
    kartlar_ = kelebek_ortak::kaydirmali(this, 28);
    // Nothing tells when a drop-down closes or a held button is let go:
    // looked at a few times a second until it has.
    bekleme_ = new QTimer(this);
    bekleme_->setInterval(200);
    connect(bekleme_, &QTimer::timeout, this, &AyarlarSekmesi::elBosalinca);
    ciz();
    KapanisSorusu::izle(this, [this] { return durum_.muafDegisti || durum_.ozelDegisti; });
    // F5 shows what the service holds; over unsaved edits it asks first.
    connect(&Tazeleme::sinyaller(), &Tazeleme::istendi, this, [this] {
        // Without unsaved edits this handler stays out of the refresh. With them it also holds
        // back while a question is open, a write runs or something covers the window.
        // Tazeleme::ustlen() is evaluated only once these tests pass, and yenile calls what it
        // returned after the reload.
        if (isVisible() && !soruyor_ && !mesgul_ && (durum_.muafDegisti || durum_.ozelDegisti) &&
            !Tazelenir::ustuOrtulu(window()->windowHandle()))
            yenile(Tazeleme::ustlen());
    });
}

// Gives each record the digest of the state its next write starts from. The exempt list is taken
// from muafTabani, the list the ticks were made on, and not from veri_, which may already hold a
// newer one. It follows each durum_.veriAl in this class; left out, a write would be compared with
// an outdated digest.
void AyarlarSekmesi::tabanlariBildir()
{
    ayarKaydi_.ozuYuklendi(AyarlarDurumu::ayarOzu(veri_.cinsiyet, veri_.muaflar));
    muafKaydi_.ozuYuklendi(AyarlarDurumu::ayarOzu(veri_.cinsiyet, durum_.muafTabani));
    ozelKaydi_.ozuYuklendi(AyarlarDurumu::ozelOzu(durum_.ozelTabani));
}

void AyarlarSekmesi::veriAl(const KelebekVeri &veri)
{
    // A single slot: data that arrives while earlier data still waits replaces it, so just the
    // newest is taken over.
    bekleyen_ = veri;
    elBosalinca();
}

bool AyarlarSekmesi::elDolu() const
{
    // A drop-down or a dialog open over the tab, whose choice goes to the
    // row it was opened from; or a button held down, whose release would
    // land on a control taken away, and the press would be lost.
    return Tazelenir::ustuOrtulu(window()->windowHandle()) || QGuiApplication::mouseButtons() != Qt::NoButton;
}

void AyarlarSekmesi::kur()
{
    // The flag forces a redraw even when gorunum() is unchanged. A radio button the user has
    // clicked already shows the new choice while the data still has the old one, and gorunum()
    // cannot see that difference. Several calls made while elDolu() holds end in one redraw.
    cizilecek_ = true;
    elBosalinca();
}

// Takes over waiting data and redraws, or puts both off while elDolu() holds. The timer calls it
// again until the way is free, so callers can call it at any moment and need not check first.
void AyarlarSekmesi::elBosalinca()
{
    if (elDolu()) {
        // start() on a running timer would begin its 200 ms anew, so frequent calls could keep
        // pushing the next look back.
        if (!bekleme_->isActive())
            bekleme_->start();
        return;
    }
    bekleme_->stop();
    // The exchange empties the slot before the data is used, so one delivery is applied once.
    // veri_ is replaced first because durum_ and the digests are derived from it.
    if (std::optional<KelebekVeri> v = std::exchange(bekleyen_, std::nullopt)) {
        veri_ = std::move(*v);
        durum_.veriAl(veri_);
        tabanlariBildir();
    }
    // A refresh that brings what is shown already leaves the controls as
    // they stand.
    if (std::exchange(cizilecek_, false) || gorunum() != gosterilen_)
        ciz();
}

// A fingerprint of the values ciz puts on screen, compared with the one stored at the last
// drawing. A value newly shown in ciz has to be added here too, or a refresh that changes nothing
// else would leave the old control standing.
QByteArray AyarlarSekmesi::gorunum() const
{
    QStringList p{veri_.cinsiyet, veri_.gozetmen, QString::number(AyarlarDurumu::cinsiyetsiz(veri_)),
                  QString::number(mesgul_), QString::number(durum_.muafDegisti), QString::number(durum_.ozelDegisti)};
    for (const KelebekOgretmeni &o : veri_.ogretmenler)
        p << o.id << o.adSoyad << o.rol << QString::number(o.gorevSayisi);
    // The exempt ids are joined with character 1 into one field, so the list's length does not
    // shift the fields after it, which character 0 separates.
    p << durum_.muaflar.join(QChar(1));
    for (const KelebekSalon &salon : veri_.salonlar)
        p << salon.id << salon.ad;
    // Whether a hall is set goes in as its own field, because no hall and an empty hall id would
    // otherwise both appear as an empty string.
    for (const KelebekOzelDurum &o : durum_.ozel)
        p << o.ogrenciId << o.numara << o.adSoyad << o.sinif << QString::number(o.onSira) << QString::number(o.tek)
          << QString::number(o.salonId.has_value()) << o.salonId.value_or(QString());
    return p.join(QChar(0)).toUtf8();
}

QWidget *AyarlarSekmesi::kart(const QString &baslik, const QString &aciklama, QList<QWidget *> denetimler)
{
    auto *k = new Kart(nullptr, 16, 18);
    k->duzen()->setSpacing(8);
    k->duzen()->addWidget(kelebek_ortak::etiket(baslik, 15, 700, k));
    k->duzen()->addWidget(kelebek_ortak::etiket(aciklama, 12.5, 400, k, ortak::TemaRengi::ikincilYazi));
    for (QWidget *d : denetimler)
        k->duzen()->addWidget(d);
    return k;
}

// Builds one radio group with an explanation under each option. The object name of a button is the
// value that gets stored, its text is what the user reads. If secili matches no option, no button
// starts out checked.
QWidget *AyarlarSekmesi::secenekler(const QString &ad, const QString &secili,
                                    const QList<std::tuple<QString, QString, QString>> &secenekler,
                                    std::function<void(QString)> secildi)
{
    auto *kutu = new QWidget;
    kutu->setObjectName(ad);
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    auto *grup = new QButtonGroup(kutu);
    for (const auto &[deger, etiket, aciklama] : secenekler) {
        auto *r = new QRadioButton(etiket, kutu);
        r->setObjectName(deger);
        r->setChecked(deger == secili);
        grup->addButton(r);
        d->addWidget(r);
        auto *girinti = new QHBoxLayout;
        girinti->addSpacing(26);
        girinti->addWidget(kelebek_ortak::etiket(aciklama, 12, 400, kutu, ortak::TemaRengi::ikincilYazi), 1);
        d->addLayout(girinti);
        d->addSpacing(4);
        // A plain copy, because a lambda cannot capture a structured binding before C++20, and the
        // option list itself is gone by the time of the click.
        const QString deger2 = deger;
        // clicked comes from the user and not from setChecked, so preselecting a value starts no
        // write. It also comes for a button that is already checked; the handlers compare with the
        // stored value and send nothing then.
        connect(r, &QRadioButton::clicked, this, [secildi, deger2] { secildi(deger2); });
    }
    return kutu;
}

// Throws the cards away and builds them again from veri_ and durum_, so handlers change the state
// and call kur() and do not adjust single controls. The fingerprint is stored first, and the
// scroll position is read before the layout is emptied, since the old height is lost with it.
void AyarlarSekmesi::ciz()
{
    gosterilen_ = gorunum();
    QScrollArea *kaydirma = kaydirmaAlani(kartlar_->parentWidget());
    const int konum = kaydirma ? kaydirma->verticalScrollBar()->value() : 0;
    ortak::duzeniBosalt(kartlar_);

    // Gender rule.
    QList<QWidget *> cinsiyet{secenekler(
        QStringLiteral("cinsiyet"), veri_.cinsiyet,
        {{QStringLiteral("yok"), QStringLiteral("Ayrım yok"), QStringLiteral("Yerleşimde cinsiyete bakılmaz.")},
         {QStringLiteral("sira"), QStringLiteral("Sıra arkadaşı aynı cinsiyetten"),
          QStringLiteral("Aynı salonda karışık; aynı masadaki iki öğrenci aynı cinsiyetten.")},
         {QStringLiteral("salon"), QStringLiteral("Ayrı salonlar"),
          QStringLiteral("Kızlar ve erkekler ayrı salonlarda sınava girer.")}},
        [this](QString d) { cinsiyetKurali(d); })};
    // With the rule "yok" gender plays no part in seating, so the count of missing entries and the
    // way to the edit page are left out.
    if (veri_.cinsiyet != QLatin1String("yok")) {
        auto *satir = new QWidget;
        auto *s = new QHBoxLayout(satir);
        s->setContentsMargins(0, 4, 0, 0);
        // Zero missing gives the green box; 3 gives the amber one, whose text starts with "3
        // öğrencinin".
        const qint64 eksik = AyarlarDurumu::cinsiyetsiz(veri_);
        auto *kutu = eksik < 1 ? new BilgiKutusu(QStringLiteral("Bütün öğrencilerin cinsiyeti girilmiş."),
                                                 QColor::fromRgba(AppTheme::yesil), Ikon::onay, satir)
                               : new BilgiKutusu(QString::number(eksik) +
                                                     QStringLiteral(" öğrencinin cinsiyeti girilmemiş. Yerleştirme için "
                                                                    "hepsi gerekli."),
                                                 QColor::fromRgba(AppTheme::kehribar), Ikon::bilgi, satir);
        kutu->setObjectName(QStringLiteral("cinsiyetsiz"));
        s->addWidget(kutu, 1);
        QPushButton *duzenle = ortak::dugme(QStringLiteral("Cinsiyetleri düzenle"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, satir);
        duzenle->setObjectName(QStringLiteral("cinsiyetleriDuzenle"));
        connect(duzenle, &QPushButton::clicked, this, [this] { cinsiyetleriDuzenle(); });
        s->addWidget(duzenle);
        cinsiyet.append(satir);
    }
    kartlar_->addWidget(kart(QStringLiteral("Kız-erkek ayrımı"),
                             QStringLiteral("Okulunuzda sınavda kızlar ve erkekler ayrı oturuyorsa seçin. Öğrencinin "
                                            "cinsiyeti e-Okul listesi yüklenirken (Cinsiyet sütunu) alınır; öğrenci "
                                            "düzenleme ekranından da girilir."),
                             cinsiyet));

    // Invigilator default.
    kartlar_->addWidget(kart(
        QStringLiteral("Gözetmen ataması"),
        QStringLiteral("Yeni sınavların varsayılanı; sınav formunda o sınav için değiştirilebilir. Öğrenciler her iki "
                       "durumda da karışık oturur."),
        {secenekler(QStringLiteral("gozetmen"), veri_.gozetmen,
                    {{QStringLiteral("otomatik"), QStringLiteral("Program dağıtsın"),
                      QStringLiteral("Yerleştirmede her salona gözetmen atanır (en az görev alan önce); yayınlanınca "
                                     "görevleri bildirilir.")},
                     {QStringLiteral("yok"), QStringLiteral("Gözetmen atanmasın"),
                      QStringLiteral("Her salona o saatte o sınıfta dersi olan öğretmen girer. Listelerde gözetmen yeri "
                                     "boş basılır; istenen salona yine elle yazılabilir.")}},
                    [this](QString d) { gozetmenAyari(d); })}));

    // Exempt teachers.
    auto *cipler = new QWidget;
    cipler->setObjectName(QStringLiteral("muaflar"));
    auto *akis = new AkisDuzeni(cipler, 8, 8);
    // Teachers with another role get no chip, in line with the card's text that administrators
    // receive no automatic duty. The number in the chip is gorevSayisi, so a teacher with three
    // duties ends in "(3)".
    for (const KelebekOgretmeni &o : std::as_const(veri_.ogretmenler)) {
        if (o.rol != QLatin1String("ogretmen"))
            continue;
        const bool secili = durum_.muaflar.contains(o.id);
        auto *c = new SelectPill(o.adSoyad + QStringLiteral(" (") + QString::number(o.gorevSayisi) + QLatin1Char(')'),
                                 QColor::fromRgba(AppTheme::vurgu), secili, std::nullopt, cipler);
        c->setObjectName(o.id);
        const QString id = o.id;
        // secili is the state at drawing time, so a click asks for the opposite of what the chip
        // showed. The redraw that follows gives the new chip a fresh value.
        connect(c, &SelectPill::clicked, this, [this, id, secili] {
            durum_.muafSec(id, !secili);
            kur();
        });
        akis->addWidget(c);
    }
    // The note and "Kaydet" share a row that keeps the button's height while
    // it is hidden: its going after a save moves none of the chips above,
    // which is what is clicked next.
    auto *muafAlti = new QWidget;
    auto *ma = new QHBoxLayout(muafAlti);
    ma->setContentsMargins(0, 0, 0, 0);
    ma->addWidget(kelebek_ortak::etiket(QStringLiteral("Parantezde: bu öğretim yılındaki gözetmenlik sayısı."), 12, 400,
                                        muafAlti, ortak::TemaRengi::ikincilYazi),
                  1);
    QPushButton *muafKaydet = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, muafAlti);
    muafKaydet->setObjectName(QStringLiteral("muaflariKaydet"));
    muafKaydet->setEnabled(!mesgul_);
    connect(muafKaydet, &QPushButton::clicked, this, [this] { muaflariKaydet(); });
    ortak::sirasiGelinceBas(muafKaydet);
    ortak::yeriniKoru(muafKaydet);
    muafKaydet->setVisible(durum_.muafDegisti);
    ma->addWidget(muafKaydet, 0, Qt::AlignBottom);
    const QList<QWidget *> muaf{cipler, muafAlti};
    kartlar_->addWidget(kart(QStringLiteral("Gözetmenlikten muaf öğretmenler"),
                             QStringLiteral("Otomatik gözetmen atamasında bu öğretmenlere görev verilmez (elle "
                                            "yazılabilir). Yöneticilere otomatik görev verilmez."),
                             muaf));

    // Special cases.
    QList<QWidget *> ozel;
    // The handlers of a row hold its index into durum_.ozel, not the student's id. A change to the
    // list therefore has to be followed by a redraw: once row 1 of three is removed, the former
    // row 2 is row 1.
    for (qsizetype i = 0; i < durum_.ozel.size(); ++i) {
        const KelebekOzelDurum &o = durum_.ozel[i];
        auto *satir = new QWidget;
        satir->setObjectName(QStringLiteral("ozel_%1").arg(i));
        auto *s = new QHBoxLayout(satir);
        s->setContentsMargins(0, 2, 0, 2);
        s->addWidget(kelebek_ortak::etiket(o.numara + QStringLiteral("  ") + o.adSoyad + QStringLiteral("  ·  ") + o.sinif,
                                           13, 500, satir),
                     1);
        auto *onSira = new SelectPill(QStringLiteral("Ön sıra"), QColor::fromRgba(AppTheme::vurgu), o.onSira,
                                      std::nullopt, satir);
        onSira->setObjectName(QStringLiteral("onSira"));
        // Just the clicked flag is named in the change; d is its value at drawing time, and the
        // click sends the opposite.
        connect(onSira, &SelectPill::clicked, this, [this, i, d = o.onSira] {
            durum_.ozelDegistir(i, {.onSira = !d});
            kur();
        });
        s->addWidget(onSira);
        auto *tek = new SelectPill(QStringLiteral("Tek otursun"), QColor::fromRgba(AppTheme::vurgu), o.tek,
                                   std::nullopt, satir);
        tek->setObjectName(QStringLiteral("tek"));
        tek->setToolTip(QStringLiteral("Masada yanı boş kalır (sıra arkadaşı olmaz)"));
        connect(tek, &SelectPill::clicked, this, [this, i, d = o.tek] {
            durum_.ozelDegistir(i, {.tek = !d});
            kur();
        });
        s->addWidget(tek);
        s->addWidget(kelebek_ortak::etiket(QStringLiteral("Sabit salon"), 12, 500, satir, ortak::TemaRengi::ikincilYazi));
        auto *salon = new QComboBox(satir);
        salon->setObjectName(QStringLiteral("salon"));
        // "Yok" takes index 0, so the hall at veri_.salonlar[k] sits at k + 1: the third hall, k =
        // 2, is entry 3.
        salon->addItem(QStringLiteral("Yok"));
        int secili = 0;
        for (qsizetype k = 0; k < veri_.salonlar.size(); ++k) {
            salon->addItem(veri_.salonlar[k].ad, veri_.salonlar[k].id);
            // The test for zero keeps the first match. A stored hall id that is not in the list
            // leaves the box on "Yok", while the row in durum_ keeps its id until the user picks
            // something.
            if (o.salonId && veri_.salonlar[k].id == *o.salonId && secili == 0)
                secili = int(k) + 1;
        }
        salon->setCurrentIndex(secili);
        // activated reports a choice made by the user; setCurrentIndex above does not emit it, so
        // drawing the row does not mark the list as changed.
        connect(salon, &QComboBox::activated, this, [this, i, salon](int sira) {
            // Index 0 needs its own flag: a change that does not concern the hall, such as the one
            // from "Ön sıra", also leaves salonId unset.
            if (sira == 0)
                durum_.ozelDegistir(i, {.salonSil = true});
            else
                durum_.ozelDegistir(i, {.salonId = salon->itemData(sira).toString()});
            kur();
        });
        s->addWidget(salon);
        auto *cikar = new QToolButton(satir);
        cikar->setObjectName(QStringLiteral("cikar"));
        cikar->setAutoRaise(true);
        ortak::rolVer(cikar, DugmeRolu::ikon);
        ortak::ikonVer(cikar, Ikon::kapat, 18);
        cikar->setToolTip(QStringLiteral("Çıkar"));
        connect(cikar, &QToolButton::clicked, this, [this, i] {
            durum_.ozelCikar(i);
            kur();
        });
        s->addWidget(cikar);
        ozel.append(satir);
    }
    auto *alt = new QWidget;
    auto *a = new QHBoxLayout(alt);
    a->setContentsMargins(0, 4, 0, 0);
    QPushButton *ekle = ortak::dugme(QStringLiteral("Öğrenci ekle"), DugmeRolu::cerceveli, std::nullopt, std::nullopt, alt);
    ekle->setObjectName(QStringLiteral("ozelEkle"));
    ekle->setEnabled(!mesgul_);
    connect(ekle, &QPushButton::clicked, this, [this] { ozelEkle(); });
    ortak::sirasiGelinceBas(ekle);
    a->addWidget(ekle);
    a->addStretch();
    // This button comes last in its row, after the stretch, so its coming and going does not move
    // "Öğrenci ekle". It needs no reserved place like the one of the exempt teachers.
    if (durum_.ozelDegisti) {
        QPushButton *kaydet = ortak::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, std::nullopt, alt);
        kaydet->setObjectName(QStringLiteral("ozelKaydet"));
        kaydet->setEnabled(!mesgul_);
        connect(kaydet, &QPushButton::clicked, this, [this] { ozelKaydet(); });
        ortak::sirasiGelinceBas(kaydet);
        a->addWidget(kaydet);
    }
    ozel.append(alt);
    kartlar_->addWidget(kart(QStringLiteral("Özel durumlu öğrenciler"),
                             QStringLiteral("Ön sırada, yanı boş (tek) ya da belirli bir salonda oturması gereken "
                                            "öğrenciler. Sebep yazılmaz."),
                             ozel));
    kartlar_->addStretch();
    if (kaydirma) {
        QPointer<QScrollArea> k = kaydirma;
        // Run from the event loop, because the scroll range follows the new cards only once they
        // are laid out; set right here, the value would be clamped to an outdated range. Position
        // 400 is thus found again if the new content is still that long.
        QTimer::singleShot(0, kaydirma, [k, konum] {
            if (k)
                k->verticalScrollBar()->setValue(konum);
        });
    }
}

// The common path of the four writes: locks the tab, runs the exchange and unlocks it. Callers
// test mesgul_ beforehand, since it is not tested here. kayit is a reference to a member of the
// tab, while path, body builder and message are held by the coroutine itself. A caller has to
// check that the tab still exists before it uses the result on members.
QCoro::Task<kelebek_ortak::Yazim> AyarlarSekmesi::istek(ButunKayit &kayit, QString yol, std::function<Json()> govde,
                                                        QString basari)
{
    QPointer<AyarlarSekmesi> ben = this;
    mesgul_ = true;
    kur();
    // An answer that cannot be read as a setup is a failed write.
    const std::function<void(const Json &)> al = [this](const Json &yanit) {
        // The parsed value is dropped; the call stands here for its check and has to precede
        // guncelle_, so that an unreadable answer is not passed on.
        KelebekVeri::json(yanit);
        guncelle_(yanit);
    };
    // The service's copy read before the write, when it changed, is shown
    // as well: the question stands over it.
    const kelebek_ortak::Yazim sonuc =
        co_await kelebek_ortak::butunYaz(this, kayit, kelebek_ortak::putYapici(yol, std::move(govde)), basari, al, al);
    if (ben) {
        mesgul_ = false;
        // After a question or a failure the user looks again first.
        if (sonuc != kelebek_ortak::Yazim::yazildi)
            bekleyenAyarlar_.clear();
        kur();
        // Started from a timer, so the coroutine that awaited this write can first finish its own
        // bases and flags before the next write begins.
        if (!bekleyenAyarlar_.isEmpty())
            QTimer::singleShot(0, this, &AyarlarSekmesi::sonrakiAyar);
    }
    co_return sonuc;
}

// Keeps at most one waiting choice per group, the latest, and puts it at the end. Choosing "sira",
// then "yok" for the invigilators, then "salon" leaves the invigilator choice first and "salon"
// second.
void AyarlarSekmesi::ayarBekle(const QString &grup, const QString &deger)
{
    bekleyenAyarlar_.removeIf([&grup](const std::pair<QString, QString> &a) { return a.first == grup; });
    bekleyenAyarlar_.append({grup, deger});
}

void AyarlarSekmesi::sonrakiAyar()
{
    // Another write may have started between setting the timer and its firing. The queue is then
    // left alone, and the end of that write decides about it.
    if (mesgul_ || bekleyenAyarlar_.isEmpty())
        return;
    const auto [grup, deger] = bekleyenAyarlar_.takeFirst();
    if (grup == QLatin1String("cinsiyet"))
        cinsiyetKurali(deger);
    else
        gozetmenAyari(deger);
}

QCoro::Task<> AyarlarSekmesi::cinsiyetKurali(QString deger)
{
    // A choice made while a write runs, at a clerk's pace, waits its turn.
    if (mesgul_)
        ayarBekle(QStringLiteral("cinsiyet"), deger);
    // The group shows the data's value again; the newest data, which a
    // held press may have kept waiting, says whether this one changes it.
    kur();
    // A choice just queued ends here, as does one equal to the stored rule, so clicking the
    // checked button sends nothing.
    if (mesgul_ || deger == kayitli().cinsiyet)
        co_return;
    // The exempt teachers as the newest data holds them: the service's,
    // when a colleague changed them and the user saves over it.
    const auto govde = [this, deger] { return AyarlarDurumu::ayarGovdesi(deger, kayitli().muaflar); };
    co_await istek(ayarKaydi_, ayarYolu, govde, QStringLiteral("Kız-erkek ayrımı kaydedildi."));
}

QCoro::Task<> AyarlarSekmesi::gozetmenAyari(QString deger)
{
    if (mesgul_)
        ayarBekle(QStringLiteral("gozetmen"), deger);
    kur();
    if (mesgul_ || deger == kayitli().gozetmen)
        co_return;
    // A settings write carries the gender rule and the exempt list along, so both come from the
    // newest data. They are read when the body is built, not at the click, so a body built after a
    // reload has the reloaded values.
    const auto govde = [this, deger] { return AyarlarDurumu::ayarGovdesi(kayitli().cinsiyet, kayitli().muaflar, deger); };
    co_await istek(ayarKaydi_, ayarYolu, govde, QStringLiteral("Gözetmen ataması kaydedildi."));
}

// Saves the exempt list and then sorts out what the user ticked during the save. The three
// outcomes differ: a written list becomes the new base, a reload gives up the local ticks, and
// anything else returns with ticks and flag as they were, so the user can try again.
QCoro::Task<> AyarlarSekmesi::muaflariKaydet()
{
    if (mesgul_)
        co_return;
    QPointer<AyarlarSekmesi> ben = this;
    QStringList gonderilen;
    // Records the list at the moment the body is built. gonderilen lives in this coroutine, which
    // waits for istek, so the reference stays valid, and a body built twice leaves the later list
    // in it.
    const auto govde = [this, &gonderilen] {
        gonderilen = durum_.muaflar;
        return AyarlarDurumu::ayarGovdesi(kayitli().cinsiyet, durum_.muaflar);
    };
    const kelebek_ortak::Yazim sonuc =
        co_await istek(muafKaydi_, ayarYolu, govde, QStringLiteral("Muaf öğretmenler kaydedildi."));
    if (!ben)
        co_return;
    if (sonuc == kelebek_ortak::Yazim::yazildi) {
        // Ticks made while it was saved stand on the saved list now.
        durum_.muafTabani = kayitli().muaflar;
        // If A and B were sent and C was ticked meanwhile, the lists differ, the flag stays set
        // and "Kaydet" remains for C.
        if (durum_.muaflar == gonderilen)
            durum_.muafDegisti = false;
    } else if (sonuc == kelebek_ortak::Yazim::yenidenYuklendi) {
        durum_.muafDegisti = false;
    } else {
        co_return;
    }
    // The flags are settled before durum_ takes the data, as in yenile, and the digests follow
    // because they read the bases from durum_.
    durum_.veriAl(veri_);
    tabanlariBildir();
    kur();
}

QCoro::Task<> AyarlarSekmesi::ozelKaydet()
{
    if (mesgul_)
        co_return;
    QPointer<AyarlarSekmesi> ben = this;
    Json gonderilen;
    const auto govde = [this, &gonderilen] { return gonderilen = durum_.ozelGovdesi(); };
    const kelebek_ortak::Yazim sonuc = co_await istek(ozelKaydi_, QStringLiteral("/v1/yonetim/kelebek/ozel-durumlar"),
                                                      govde, QStringLiteral("Özel durumlar kaydedildi."));
    if (!ben)
        co_return;
    if (sonuc == kelebek_ortak::Yazim::yazildi) {
        durum_.ozelTabani = kayitli().ozelDurumlar;
        // The comparison is between request bodies, not clicks: a pill switched on and off again
        // during the save builds the same body and counts as saved.
        if (durum_.ozelGovdesi() == gonderilen)
            durum_.ozelDegisti = false;
    } else if (sonuc == kelebek_ortak::Yazim::yenidenYuklendi) {
        durum_.ozelDegisti = false;
    } else {
        co_return;
    }
    durum_.veriAl(veri_);
    tabanlariBildir();
    kur();
}

// Gives up unsaved edits after asking, then loads the setup again. A refusal returns early, with
// the edits kept and yenilendi not called.
QCoro::Task<> AyarlarSekmesi::yenile(std::function<void()> yenilendi)
{
    QPointer<AyarlarSekmesi> ben = this;
    // Set for as long as the question is open, so another F5 does not open a second one.
    soruyor_ = true;
    const bool birak = co_await KapanisSorusu::sor(this);
    if (!ben)
        co_return;
    soruyor_ = false;
    if (!birak)
        co_return;
    // The edits are dropped and the last known data is drawn before the load starts, so the tab
    // does not show them as pending while the answer is on its way.
    durum_.muafDegisti = false;
    durum_.ozelDegisti = false;
    durum_.veriAl(veri_);
    tabanlariBildir();
    kur();
    // The copy belongs to the coroutine, so the function object outlives the tab if that is
    // destroyed during the load.
    const std::function<QCoro::Task<>()> yukle = yukle_;
    if (yukle)
        co_await yukle();
    if (ben && yenilendi)
        yenilendi();
}

QCoro::Task<> AyarlarSekmesi::ozelEkle()
{
    // A second click while the students load would open a second picker.
    auto tutus = ozelEkleniyor_.al();
    if (!tutus)
        co_return;
    QPointer<AyarlarSekmesi> ben = this;
    const std::function<QCoro::Task<QList<KelebekOgrenci>>()> is = kelebek_ortak::ogrencileriAl;
    const std::optional<QList<KelebekOgrenci>> ogrenciler = co_await kelebek_ortak::yukle(this, is);
    if (!ben || !ogrenciler)
        co_return;
    // The picker offers what durum_.adaylar returns and runs in single mode, so the set that comes
    // back has at most one id.
    const std::optional<QSet<QString>> secim = co_await OgrenciSecimi::ac(
        this, QStringLiteral("Özel durumlu öğrenci ekle"), durum_.adaylar(*ogrenciler), {}, true);
    if (!ben || !secim || secim->isEmpty())
        co_return;
    const QString id = *secim->begin();
    // The picker returns ids, while durum_.ozelEkle needs the whole record, so it is looked up in
    // the loaded list.
    for (const KelebekOgrenci &o : *ogrenciler) {
        if (o.id == id) {
            durum_.ozelEkle(o);
            break;
        }
    }
    kur();
}

QCoro::Task<> AyarlarSekmesi::cinsiyetleriDuzenle()
{
    QPointer<AyarlarSekmesi> ben = this;
    // Copied before the wait, because the load that follows uses it after the other page has
    // closed, when the tab's member may no longer exist.
    std::function<QCoro::Task<>()> yukle = yukle_;
    co_await BolumYigini::acVeBekle(this, new KelebekCinsiyetEkrani);
    // The page changes what the setup counts, so the setup is loaded again.
    if (yukle)
        co_await yukle();
}

// ---- OgrenciSecimi

class OgrenciSecimiModeli : public QAbstractListModel
{
public:
    // The model keeps no rows of its own: it reads the lists of the dialog, which is also its
    // parent. The dialog therefore has to call yenile after changing gorunen_ or secili_, or the
    // view goes on showing the old rows and ticks.
    explicit OgrenciSecimiModeli(OgrenciSecimi *secim) : QAbstractListModel(secim), secim_(secim) {}

    int rowCount(const QModelIndex &ust) const override
    {
        // The list is flat, so a valid parent index has no children.
        return ust.isValid() ? 0 : int(secim_->gorunen_.size());
    }

    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid() || i.row() >= secim_->gorunen_.size())
            return {};
        // Two steps: the row picks an entry of gorunen_, and that entry is an index into
        // ogrenciler_. With gorunen_ holding 4 and 9, row 1 shows ogrenciler_[9].
        const KelebekOgrenci &o = secim_->ogrenciler_[secim_->gorunen_[i.row()]];
        if (rol == Qt::DisplayRole) {
            QString alt = o.numara + QStringLiteral(" · ") + o.sinif;
            if (!secim_->tekli_ && !o.birim.isEmpty())
                alt += QStringLiteral(" (") + o.birim + QLatin1Char(')');
            return QString(o.adSoyad() + QLatin1Char('\n') + alt);
        }
        if (rol == Qt::CheckStateRole && !secim_->tekli_)
            return secim_->secili_.contains(o.id) ? Qt::Checked : Qt::Unchecked;
        if (rol == basma_hedefi::kayitRolu)
            return o.id;
        return {};
    }

    // The checkable flag makes the box appear in multiple mode. The model has no setData of its
    // own and the inherited one refuses changes, so ticks reach secili_ through the list's clicked
    // signal and isaretle.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = QAbstractListModel::flags(i);
        if (!secim_->tekli_)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    void yenile()
    {
        // A full reset, since a search may change the number and the order of rows at once.
        beginResetModel();
        endResetModel();
    }

private:
    OgrenciSecimi *secim_;
};

OgrenciSecimi::OgrenciSecimi(const QString &baslik, QList<KelebekOgrenci> ogrenciler, QSet<QString> ilkSecim,
                             bool tekli, QWidget *ebeveyn)
    : QDialog(ebeveyn), ogrenciler_(std::move(ogrenciler)), secili_(std::move(ilkSecim)), tekli_(tekli)
{
    setObjectName(QStringLiteral("ogrenci_secimi"));
    setWindowTitle(baslik);
    auto *d = new QVBoxLayout(this);
    d->addWidget(kelebek_ortak::etiket(baslik, 17, 700, this));
    arama_ = new QLineEdit(this);
    arama_->setObjectName(QStringLiteral("arama"));
    arama_->setPlaceholderText(QStringLiteral("Numara, ad ya da sınıf"));
    arama_->addAction(ortak::temaIkonu(Ikon::ara, ortak::TemaRengi::ikincilYazi), QLineEdit::LeadingPosition);
    connect(arama_, &QLineEdit::textChanged, this, &OgrenciSecimi::ara);
    d->addWidget(arama_);
    liste_ = new QListView(this);
    liste_->setObjectName(QStringLiteral("liste"));
    // The rows have two lines of text each, so the view may measure one and use its size for the
    // rest, which keeps long lists quick.
    liste_->setUniformItemSizes(true);
    liste_->setFixedSize(520, 480);
    model_ = new OgrenciSecimiModeli(this);
    liste_->setModel(model_);
    connect(liste_, &QListView::clicked, this, [this](const QModelIndex &i) {
        // In single mode a click is the whole answer and closes the dialog; in multiple mode it
        // turns the tick of that student round.
        if (tekli_)
            sec(i.row());
        else
            isaretle(i.row(), !secili_.contains(ogrenciler_[gorunen_[i.row()]].id));
    });
    d->addWidget(liste_);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    QPushButton *vazgec = ortak::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(vazgec);
    if (!tekli_) {
        tamam_ = ortak::dugme(QString(), DugmeRolu::birincil, std::nullopt, std::nullopt, this);
        tamam_->setObjectName(QStringLiteral("tamam"));
        connect(tamam_, &QPushButton::clicked, this, &QDialog::accept);
        dugmeler->addWidget(tamam_);
    }
    d->addLayout(dugmeler);
    // The first filling of gorunen_ and of the button's count. It has to come after model_ and
    // tamam_ are created, since ara uses both.
    ara(QString());
    kelebek_ortak::aramaOdakta(this, arama_);
}

// Changes which rows are visible, not what is ticked: secili_ holds ids, so ticks survive a
// search. With three students ticked and one of them matching, the button still says "Tamam (3)".
void OgrenciSecimi::ara(const QString &metin)
{
    gorunen_ = ogrenci_secimi::suz(ogrenciler_, metin);
    static_cast<OgrenciSecimiModeli *>(model_)->yenile();
    tamamiGuncelle();
}

// Receives the wanted state and does not toggle, so repeating a call changes nothing. A row
// outside the visible list is ignored.
void OgrenciSecimi::isaretle(qsizetype sira, bool secili)
{
    if (sira < 0 || sira >= gorunen_.size())
        return;
    const QString &id = ogrenciler_[gorunen_[sira]].id;
    if (secili)
        secili_.insert(id);
    else
        secili_.remove(id);
    static_cast<OgrenciSecimiModeli *>(model_)->yenile();
    tamamiGuncelle();
}

void OgrenciSecimi::sec(qsizetype sira)
{
    if (sira < 0 || sira >= gorunen_.size())
        return;
    // Replaces the whole set, a preset selection included, so single mode ends with exactly one
    // id.
    secili_ = {ogrenciler_[gorunen_[sira]].id};
    accept();
}

void OgrenciSecimi::tamamiGuncelle()
{
    // Single mode creates no such button, hence the test.
    if (tamam_)
        tamam_->setText(QStringLiteral("Tamam (") + QString::number(secili_.size()) + QLatin1Char(')'));
}

// Opens the picker over the window of baglam and waits for its result. In multiple mode "Tamam"
// stays usable with nothing ticked, so an empty set is a possible answer and callers have to test
// for it, as ozelEkle does.
QCoro::Task<std::optional<QSet<QString>>> OgrenciSecimi::ac(QWidget *baglam, QString baslik,
                                                             QList<KelebekOgrenci> ogrenciler, QSet<QString> ilkSecim,
                                                             bool tekli)
{
    auto *p = new OgrenciSecimi(baslik, std::move(ogrenciler), std::move(ilkSecim), tekli,
                                baglam ? baglam->window() : nullptr);
    co_return co_await kelebek_ortak::diyalogSonucu(p, [](OgrenciSecimi &s) { return s.secili(); });
}
