/*
 * Builds a dialog that adds or edits one student and writes the answers to the service. Typed text
 * lives in line edits made once, the other answers live in veri_, and insa() throws the visible
 * content away and builds it again from both when an answer changes. kaydet() checks the fields,
 * sends the body and then either closes the dialog through done() or rebuilds it to show an error,
 * the service's copy or changes made meanwhile. ogrenciFormunuAc() feeds the form from the
 * signed-in school and turns the closing code into the result its callers act on.
 */
#include "ekranlar/ogrenciler/ogrenci_formu.h"

#include "bilesenler/cipler.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/marka_parcalari.h"
#include "bilesenler/ogrenci_fotografi_ayari.h"
#include "bilesenler/ortak.h"
#include "bilesenler/sirasi_gelince.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// cipRengi() in ogrenciler_ekrani.cpp writes out the same value, so a change here needs the same
// change there to keep the two screens alike.
const QColor kurumDisiRengi = QColor::fromRgba(0xFF7C3AED);

// These are the keys of alanlar_ and the object names of the line edits. alanlariDoldur() pairs
// them with its values by index and counts to 8, so a new field needs a change here, there and in
// alanlar().
const char *const alanAdlari[] = {"numara", "ad", "soyad", "kurum", "sinif", "dal", "koy", "oda"};

} // namespace

OgrenciFormu::OgrenciFormu(QWidget *ebeveyn, Oturum &oturum, OgrenciFormuVerisi veri, std::function<void()> fotoDegisti)
    : QDialog(ebeveyn)
    , oturum_(oturum)
    , veri_(std::move(veri))
    , kayit_(QStringLiteral("Öğrencinin kaydı"), QStringLiteral("/v1/ogrenciler"),
             [this](const Json &ogrenciler) { return veri_.ozu(ogrenciler); })
    , fotoDegisti_(std::move(fotoDegisti))
{
    // For an edited student, kayit_ starts from a digest of the values the form was loaded with.
    // kaydet() writes through kayit_ later, and this digest is what the service's copy is held
    // against.
    if (veri_.ogrenci())
        kayit_.ozuYuklendi(veri_.yazilanlar(*veri_.ogrenci()));
    setObjectName(QStringLiteral("ogrenci_formu"));
    setWindowTitle(veri_.yeni() ? QStringLiteral("Öğrenci ekle") : QStringLiteral("Öğrenciyi düzenle"));
    setMinimumWidth(520);
    // Nearly as tall as the parent's window, but not under 480: a window 900 high gives 860, one
    // 500 high gives max(480, 460) = 480. Without a parent there is nothing to measure.
    if (ebeveyn)
        resize(560, std::max(480, ebeveyn->window()->height() - 40));
    // The fields live for the whole sheet, so a rebuild never loses what was
    // typed.
    for (const char *ad : alanAdlari) {
        auto *alan = new QLineEdit(this);
        alan->setObjectName(QString::fromLatin1(ad));
        alan->hide();
        alanlar_.insert(QString::fromLatin1(ad), alan);
    }
    // Must come before the form is shown, since insa() places the fields but does not set their
    // text.
    alanlariDoldur();
    alanlar_[QStringLiteral("kurum")]->setMaxLength(80);
    alanlar_[QStringLiteral("dal")]->setMaxLength(80);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *tasiyici = new QWidget;
    // QScrollArea wants the layout on the widget before setWidget(). insa() fetches this widget
    // back through the scroll area and casts its layout to QVBoxLayout, so another layout type
    // here would break that cast.
    new QVBoxLayout(tasiyici);
    tasiyici->layout()->setContentsMargins(24, 20, 24, 20);
    kaydirma->setWidget(tasiyici);
    dis->addWidget(kaydirma);
    insa();
}

// Overwrites the text in all eight fields, hidden ones included. It therefore runs only at
// construction and when the service's copy replaces the edits in yenidenYukle().
void OgrenciFormu::alanlariDoldur()
{
    const OgrenciFormuVerisi::Alanlar ilk = veri_.ilkAlanlar();
    // Has to follow the order of alanAdlari: index 3 is kurum in both arrays, index 4 is sinif.
    const QString degerler[] = {ilk.numara, ilk.ad, ilk.soyad, ilk.kurum, ilk.sinif, ilk.dal, ilk.koy, ilk.oda};
    for (int i = 0; i < 8; ++i)
        alanlar_[QString::fromLatin1(alanAdlari[i])]->setText(degerler[i]);
}

OgrenciFormuVerisi::Alanlar OgrenciFormu::alanlar() const
{
    // Hidden fields are read too, so a question that is not asked at the moment still hands its
    // last text to veri_.
    const auto m = [this](const char *ad) { return alanlar_.value(QString::fromLatin1(ad))->text(); };
    // The braces fill Alanlar by position, and kurum comes last here, unlike in alanAdlari.
    // Because the values are all strings, a wrong order would still compile and put texts under
    // the wrong members.
    return {m("numara"), m("ad"), m("soyad"), m("sinif"), m("dal"), m("koy"), m("oda"), m("kurum")};
}

// Borrows the lasting line edit and moves it into the content being built instead of making a new
// one. setParent() leaves a widget hidden, so show() has to follow it.
QLineEdit *OgrenciFormu::metinAlani(QVBoxLayout *d, const QString &ad, const QString &etiket, const QString &ipucu)
{
    QLineEdit *alan = alanlar_.value(ad);
    d->addWidget(ortak::etiket(etiket, AppTheme::yazi(13, 600), ortak::TemaRengi::ikincilYazi, icerik_));
    alan->setPlaceholderText(ipucu);
    alan->setParent(icerik_);
    alan->show();
    d->addWidget(alan);
    return alan;
}

// Adds a row of pills and marks the one at index secili; -1 marks none, for a stored value the
// choices do not include. A click passes the pill's index to secildi, so the caller must look it
// up in the list that etiketler was made from.
void OgrenciFormu::secenekSatiri(QVBoxLayout *d, const QString &ad, const QStringList &etiketler, int secili,
                                 std::function<void(int)> secildi)
{
    auto *satir = new QWidget(icerik_);
    satir->setObjectName(ad);
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < etiketler.size(); ++i) {
        auto *hap = new SelectPill(etiketler[i], QColor::fromRgba(AppTheme::vurgu), i == secili, std::nullopt, satir);
        hap->setObjectName(ad + QLatin1Char('_') + QString::number(i));
        // The rebuild removes this pill: it runs once the click is over.
        connect(hap, &SelectPill::clicked, this, [secildi, i] { QMetaObject::invokeMethod(qApp, [secildi, i] { secildi(i); }, Qt::QueuedConnection); });
        sd->addWidget(hap);
    }
    sd->addStretch();
    d->addWidget(satir);
}

// One answer can add or remove other questions, so the whole content is made anew from veri_,
// hata_ and kaydediliyor_. Anything kept only in a button, box or label created here is lost at
// the next call.
void OgrenciFormu::insa()
{
    auto *tasiyici = findChild<QScrollArea *>()->widget();
    auto *td = static_cast<QVBoxLayout *>(tasiyici->layout());
    // The fields and the photo section outlive the rebuilt content.
    for (QLineEdit *alan : std::as_const(alanlar_)) {
        alan->hide();
        alan->setParent(this);
    }
    // Searched from the dialog down, so it is found both inside the old content and directly under
    // the dialog, where an earlier rebuild may have left it.
    auto *foto = findChild<OgrenciFotoBolumu *>();
    if (foto) {
        foto->hide();
        foto->setParent(this);
    }
    if (icerik_) {
        // KAYDET calls kaydet(), which calls insa() while the click is still being delivered.
        // Deleting the content at once would destroy the sending button, so it is hidden now and
        // goes when control is back in the event loop.
        icerik_->hide();
        icerik_->deleteLater();
    }
    icerik_ = new QWidget(tasiyici);
    td->addWidget(icerik_);
    auto *d = new QVBoxLayout(icerik_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    // The queued handlers below run on qApp rather than on the form and can fire after it has been
    // deleted. This pointer is null by then, which is why they test it first.
    QPointer<OgrenciFormu> ben(this);

    d->addWidget(ortak::etiket(veri_.yeni() ? QStringLiteral("Öğrenci ekle") : QStringLiteral("Öğrenciyi düzenle"),
                               AppTheme::yazi(20, 700, -0.3), ortak::TemaRengi::yazi, icerik_));

    const QList<Ogrenci::Liste> &listeler = veri_.listeler();
    // An edited student gets a tick box for each list further down instead, and with fewer than
    // two lists there is nothing to choose.
    if (veri_.yeni() && listeler.size() >= 2) {
        d->addWidget(new SectionLabel(QStringLiteral("Hangi listeye eklensin?"), std::nullopt, nullptr, icerik_));
        QStringList etiketler;
        int secili = 0;
        for (int i = 0; i < listeler.size(); ++i) {
            etiketler.append(listeler[i].etiket);
            if (listeler[i].anahtar == veri_.ekleListe)
                secili = i;
        }
        // The lambda holds its own copy of listeler, so the index it receives still belongs to the
        // labels that were on screen.
        secenekSatiri(d, QStringLiteral("ekle_liste"), etiketler, secili, [ben, listeler](int i) {
            if (!ben)
                return;
            ben->veri_.ekleListe = listeler[i].anahtar;
            ben->insa();
        });
    }

    if (veri_.kurumDisiSorulur()) {
        auto *kutu = new QWidget(icerik_);
        kutu->setObjectName(QStringLiteral("kurum_disi_kutusu"));
        // The id selector keeps the tint on this box; a bare background rule would reach its
        // children as well.
        if (veri_.kurumDisi())
            kutu->setStyleSheet(QStringLiteral("#kurum_disi_kutusu { background: %1; border-radius: 12px; }")
                                    .arg(AppColors::saydam(kurumDisiRengi, 0.12).name(QColor::HexArgb)));
        auto *kd = new QVBoxLayout(kutu);
        auto *anahtar = new QCheckBox(QStringLiteral("Kurum dışı öğrenci"), kutu);
        anahtar->setObjectName(QStringLiteral("kurum_disi"));
        anahtar->setFont(AppTheme::yazi(14, 700));
        // Set before toggled is connected. The other way round, a ticked box would queue a
        // rebuild, which would make a ticked box again, without end.
        anahtar->setChecked(veri_.kurumDisi());
        connect(anahtar, &QCheckBox::toggled, this, [ben](bool acik) {
            QMetaObject::invokeMethod(qApp, [ben, acik] {
                if (!ben)
                    return;
                ben->veri_.kurumDisiAyarla(acik);
                ben->insa();
            }, Qt::QueuedConnection);
        });
        kd->addWidget(anahtar);
        QLabel *aciklama = ortak::etiket(QStringLiteral("Başka okulun öğrencisi (ör. pansiyonda kalıyor). Ayrı tutulur; "
                                                        "numarası okulun öğrencileriyle çakışmaz."),
                                         AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, kutu);
        aciklama->setWordWrap(true);
        kd->addWidget(aciklama);
        d->addWidget(kutu);
    }

    const QStringList diger = veri_.digerBirimler();
    if (!veri_.kurumDisi() && !diger.isEmpty()) {
        d->addWidget(new SectionLabel(QStringLiteral("Birim"), std::nullopt, nullptr, icerik_));
        QStringList etiketler{QStringLiteral("Ana birim")};
        etiketler.append(diger);
        // Position 0 is the label put in front of diger, so the others shift by one. With diger
        // {A, B} and birim B, indexOf gives 1 and pill 2 is marked; a click on pill 2 stores
        // diger[1], B again. A unit that is not in the list gives -1.
        const int secili = veri_.birim.isEmpty() ? 0 : (diger.contains(veri_.birim) ? int(diger.indexOf(veri_.birim)) + 1 : -1);
        secenekSatiri(d, QStringLiteral("birim"), etiketler, secili, [ben, diger](int i) {
            if (!ben)
                return;
            ben->veri_.birim = i == 0 ? QString() : diger[i - 1];
            ben->insa();
        });
    }

    metinAlani(d, QStringLiteral("numara"), QStringLiteral("Okul numarası *"));
    metinAlani(d, QStringLiteral("ad"), QStringLiteral("Ad *"));
    metinAlani(d, QStringLiteral("soyad"), QStringLiteral("Soyad"));
    // When this question is not asked, its field stays hidden under the dialog with its text, so
    // switching the answer back shows what was typed before.
    if (veri_.kurumSorulur())
        metinAlani(d, QStringLiteral("kurum"), QStringLiteral("Okulu (isteğe bağlı)"), QStringLiteral("ör. Örnek Anadolu Lisesi"));
    metinAlani(d, QStringLiteral("sinif"),
               veri_.kurumDisi() ? QStringLiteral("Kendi okulundaki sınıfı (ör. 10/B)") : QStringLiteral("Sınıf (ör. 9/A)"));
    if (veri_.dalSorulur()) {
        metinAlani(d, QStringLiteral("dal"), QStringLiteral("Dal (isteğe bağlı)"),
                   QStringLiteral("ör. Elektrik Tesisatları Ve Pano Montörlüğü"));
        QLabel *yardim = ortak::etiket(QStringLiteral("MESEM listesindeki \"Dal Adı\". MESEM programında dal dersleri "
                                                      "buna göre."),
                                       AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, icerik_);
        yardim->setWordWrap(true);
        d->addWidget(yardim);
    }

    d->addWidget(ortak::etiket(QStringLiteral("Cinsiyet (isteğe bağlı)"), AppTheme::yazi(13, 600), ortak::TemaRengi::ikincilYazi, icerik_));
    const QStringList cinsiyetler{QString(), QStringLiteral("K"), QStringLiteral("E")};
    // No value gives 0, K gives 1 and E gives 2. A stored value outside the list is also raised to
    // 0 here, but the call below then passes -1, so no pill is marked and the value stays until
    // the user picks one.
    const int cinsiyetSirasi = veri_.cinsiyet ? std::max<int>(0, int(cinsiyetler.indexOf(*veri_.cinsiyet))) : 0;
    secenekSatiri(d, QStringLiteral("cinsiyet"),
                  {QStringLiteral("Girilmemiş"), QStringLiteral("Kız"), QStringLiteral("Erkek")},
                  veri_.cinsiyet && cinsiyetler.indexOf(*veri_.cinsiyet) < 0 ? -1 : cinsiyetSirasi,
                  [ben, cinsiyetler](int i) {
                      if (!ben)
                          return;
                      ben->veri_.cinsiyet = i == 0 ? std::nullopt : std::optional(cinsiyetler[i]);
                      ben->insa();
                  });

    if (veri_.tasimali())
        metinAlani(d, QStringLiteral("koy"), QStringLiteral("Köy / mahalle"));
    if (veri_.pansiyon())
        metinAlani(d, QStringLiteral("oda"), QStringLiteral("Pansiyon odası (isteğe bağlı)"), QStringLiteral("ör. 204"));

    const auto &profil = oturum_.profil();
    if (!veri_.yeni() && profil && profil->okul.ogrenciFotografi) {
        d->addWidget(new SectionLabel(QStringLiteral("Fotoğraf (veli rızasıyla)"), std::nullopt, nullptr, icerik_));
        // Made on the first pass that shows it and moved from content to content afterwards.
        if (!foto)
            foto = new OgrenciFotoBolumu(*veri_.ogrenci(), fotoDegisti_, icerik_);
        foto->setParent(icerik_);
        foto->show();
        d->addWidget(foto);
    }

    if (!veri_.yeni()) {
        d->addWidget(new SectionLabel(QStringLiteral("Listeler"), std::nullopt, nullptr, icerik_));
        for (const Ogrenci::Liste &l : listeler) {
            auto *anahtar = new QCheckBox(l.etiket + QStringLiteral(" listesinde"), icerik_);
            anahtar->setObjectName(QStringLiteral("liste_") + l.anahtar);
            anahtar->setChecked(veri_.listede.value(l.anahtar));
            // The handler runs long after this loop, so it takes a copy of the key and not the
            // reference l.
            const QString k = l.anahtar;
            connect(anahtar, &QCheckBox::toggled, this, [ben, k](bool acik) {
                QMetaObject::invokeMethod(qApp, [ben, k, acik] {
                    if (!ben)
                        return;
                    ben->veri_.listede[k] = acik;
                    ben->insa();
                }, Qt::QueuedConnection);
            });
            d->addWidget(anahtar);
        }
    }

    // The error keeps its room whether one shows or not: an error that
    // comes or goes moves neither "KAYDET" nor the button under it.
    auto *hata = new FormHatasi(icerik_);
    hata->setObjectName(QStringLiteral("hata"));
    // The message comes from hata_ because the label itself is replaced at each rebuild.
    hata->goster(hata_);
    d->addWidget(hata);
    kaydet_ = new AnaButon(QStringLiteral("KAYDET"), Ikon::onay, icerik_);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setMesgul(kaydediliyor_);
    connect(kaydet_, &AnaButon::clicked, this, [this] { kaydet(); });
    d->addWidget(kaydet_);
    if (!veri_.yeni()) {
        auto *sil = ortak::dugme(QStringLiteral("Kalıcı olarak sil"), DugmeRolu::tehlike, Ikon::cop, std::nullopt, icerik_);
        sil->setObjectName(QStringLiteral("sil"));
        sil->setEnabled(!kaydediliyor_);
        // Only closes the form with this code. The deletion and its question belong to the caller,
        // as in OgrencilerEkrani::duzenle().
        connect(sil, &QPushButton::clicked, this, [this] { done(Sil); });
        ortak::sirasiGelinceBas(sil);
        d->addWidget(sil);
    }
    d->addStretch();
    // A new student's save closes the sheet with the student made: what
    // would be changed meanwhile could not follow it, so nothing takes a
    // change until its answer.
    if (kaydediliyor_ && veri_.yeni()) {
        for (QLineEdit *alan : std::as_const(alanlar_))
            alan->setReadOnly(true);
        // The search starts at icerik_, so buttons of the old content that still await deletion
        // are not touched. KAYDET can stay enabled because kaydet() returns at once while a save
        // is running.
        for (QAbstractButton *b : icerik_->findChildren<QAbstractButton *>())
            b->setEnabled(b == kaydet_);
    } else {
        // The fields survive the rebuild and so does their read-only flag; without this they would
        // stay locked after a failed save.
        for (QLineEdit *alan : std::as_const(alanlar_))
            alan->setReadOnly(false);
    }
    // The new questions show at once, whole: a layout pass in between would
    // find the sheet empty and take it back to its top.
    icerik_->show();
}

// QDialog::reject() also ends here, so Escape and the close button are covered. After a save that
// kept the form open, Kapandi (0) becomes Kaydedildi (1) and the caller reloads; Sil and Gitti
// pass unchanged.
void OgrenciFormu::done(int sonuc)
{
    QDialog::done(sonuc == Kapandi && kaydedildi_ ? Kaydedildi : sonuc);
}

namespace {

// An edited student's write: the outside-school unit first when the school
// lacks it, then the student.
QCoro::Task<Json> ogrenciyiYaz(Oturum &oturum, ApiIstemcisi &api, std::optional<QString> birim, QString yol, Json govde)
{
    // If adding the unit throws, the student is not sent. If the patch throws afterwards, the unit
    // has already been added.
    if (birim)
        co_await okul_birimleri::ekle(oturum, *birim);
    co_return co_await api.patch(yol, govde);
}

} // namespace

// Works on a snapshot taken at the press. A new student is posted, an edited one goes through
// kayit_, which may ask about a conflict, and both meet at the closing step after the branches.
// Errors return to the form through hata_.
QCoro::Task<> OgrenciFormu::kaydet()
{
    if (kaydediliyor_)
        co_return;
    // The form can be closed and deleted during a wait. The session reference and the values
    // needed later are therefore held in this coroutine, and members are reached after a wait only
    // once ben has been tested.
    QPointer<OgrenciFormu> ben(this);
    Oturum &oturum = oturum_;
    const OgrenciFormuVerisi::Alanlar a = alanlar();
    // Stops before kaydediliyor_ is set and before anything is sent.
    if (const std::optional<QString> eksik = veri_.eksik(a)) {
        hata_ = eksik;
        insa();
        co_return;
    }
    kaydediliyor_ = true;
    hata_.reset();
    insa();
    const Json govde = veri_.govde(a);
    const std::optional<Ogrenci> ogrenci = veri_.ogrenci();
    const std::optional<QString> yeniBirim = veri_.birimEklenmeli() ? std::optional<QString>(veri_.birim) : std::nullopt;
    // The student's own record was answered for: it is not on the service.
    std::optional<QString> gitti;
    try {
        if (!ogrenci) {
            if (yeniBirim)
                co_await okul_birimleri::ekle(oturum, *yeniBirim);
            auto cagri = [govde](ApiIstemcisi &api) { return api.post(QStringLiteral("/v1/yonetim/ogrenciler"), govde); };
            co_await ButunKayit::gorulmedenYaz(oturum, cagri);
        } else {
            const QString yol = QStringLiteral("/v1/yonetim/ogrenciler/") + api::yolParcasi(ogrenci->id);
            // Nothing is merged: a colleague's change is saved over only
            // knowingly, before anything is written, and then the student
            // goes as the form shows him when the user confirms.
            bool onaylandi = false;
            const QString kayitAdi = kayit_.ad();
            // Tells yazma through onaylandi that the user agreed to overwrite. The reference stays
            // valid because onaylandi lives in this coroutine's frame, which is suspended while
            // kayit_.yaz() runs.
            const ButunKayit::Soru sor = [ben, &onaylandi, kayitAdi](const Json &) -> QCoro::Task<Cakisma> {
                if (!ben)
                    co_return Cakisma::vazgec;
                const Cakisma secim = co_await ortak::cakismaSor(ben, kayitAdi);
                onaylandi = secim == Cakisma::ustuneYaz;
                co_return secim;
            };
            // What went: the form at the press, or as it stood when the
            // user chose to save over a colleague's change.
            auto gonderilen = std::make_shared<Json>(govde);
            // Without a confirmation the snapshot goes out. After one, the form is read again, and
            // whether its unit must be added is worked out again too. If a required field has been
            // emptied meanwhile, the body in gonderilen is sent instead. gonderilen is shared so
            // that the comparison after the write sees what really went.
            const ButunKayit::Yazma yazma = [ben, &oturum, &onaylandi, yeniBirim, yol, gonderilen](ApiIstemcisi &api) {
                if (onaylandi && ben && !ben->veri_.eksik(ben->alanlar())) {
                    const OgrenciFormuVerisi &v = ben->veri_;
                    *gonderilen = v.govde(ben->alanlar());
                    return ogrenciyiYaz(oturum, api, v.birimEklenmeli() ? std::optional<QString>(v.birim) : std::nullopt,
                                        yol, *gonderilen);
                }
                return ogrenciyiYaz(oturum, api, yeniBirim, yol, *gonderilen);
            };
            ButunKayit::Sonuc sonuc;
            try {
                sonuc = co_await kayit_.yaz(oturum, QPointer<QObject>(this), sor, yazma);
            } catch (const std::exception &h) {
                // Any other error goes on to the outer handler and is shown in the form. A missing
                // student counts as finished: the result is set to yazildi so that the code
                // reaches the closing step, where gitti selects the code Gitti.
                if (!ogrenci_islemleri::kayitYok(h))
                    throw;
                gitti = api::hataMetni(h);
                sonuc.tur = ButunKayit::Sonuc::yazildi;
            }
            if (!ben || sonuc.tur == ButunKayit::Sonuc::gitti)
                co_return;
            if (sonuc.tur != ButunKayit::Sonuc::yazildi) {
                if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi) {
                    // yenidenYukle() changes veri_ and the line edits only; pills and boxes follow
                    // with the insa() below.
                    if (const std::optional<Ogrenci> taze = veri_.servistekiOgrenci(sonuc.json))
                        yenidenYukle(*taze);
                }
                kaydediliyor_ = false;
                insa();
                co_return;
            }
            // Changed while the save travelled (a list ticked, a field
            // typed): the service holds what was sent, and the sheet stays
            // with the later changes, unsaved, for the next press.
            if (!gitti && veri_.govde(alanlar()) != *gonderilen) {
                // The digest is taken after veri_ has been told of the save, so the next press is
                // compared with what was just written and not with the state first loaded.
                veri_.kaydedildi(*gonderilen);
                kayit_.ozuYuklendi(veri_.yazilanlar(*veri_.ogrenci()));
                // Read by done(), in case the user closes the form without pressing KAYDET again.
                kaydedildi_ = true;
                kaydediliyor_ = false;
                insa();
                ortak::bildir(this, QStringLiteral("Öğrenci bilgileri güncellendi. Kaydederken yaptığınız değişiklik "
                                                   "kaydedilmedi; kaydetmek için yeniden KAYDET'e basın."));
                co_return;
            }
        }
        if (ben) {
            ben->kaydediliyor_ = false;
            // The form is about to close, so the message is shown on its parent.
            if (gitti && ben->parentWidget())
                ortak::bildir(ben->parentWidget(), *gitti, true);
            ben->done(gitti ? Gitti : Kaydedildi);
        }
        co_return;
    } catch (const std::exception &h) {
        // kaydediliyor_ is cleared below, after the handler, so the rebuilt form shows the error
        // with its fields open for another try.
        if (ben)
            ben->hata_ = api::hataMetni(h);
    }
    if (ben) {
        ben->kaydediliyor_ = false;
        ben->insa();
    }
}

// veri_ has to change first, since alanlariDoldur() reads its values from there. The caller must
// run insa() afterwards.
void OgrenciFormu::yenidenYukle(const Ogrenci &taze)
{
    veri_.yenidenBasla(taze);
    alanlariDoldur();
}

namespace ogrenciler_ekrani {

// The parameters are taken by value because the coroutine goes on after the caller's arguments may
// be gone; oturum is a reference and has to outlive the form.
QCoro::Task<OgrenciFormu::Sonuc> ogrenciFormunuAc(QWidget *baglam, Oturum &oturum, QString birim,
                                                  std::optional<Ogrenci> ogrenci, QString sinif,
                                                  std::function<void()> fotoDegisti)
{
    const auto &profil = oturum.profil();
    // Null when nobody is signed in; the form then gets no units and the mesem_yoklama module
    // counts as closed.
    const OkulBilgisi *okul = profil ? &profil->okul : nullptr;
    OgrenciFormuVerisi veri(Ogrenci::sunulanListeler(okul), okul ? okul->birimler : QStringList(),
                            okul && okul->modulAcik(QStringLiteral("mesem_yoklama")), std::move(ogrenci), birim, sinif);
    QPointer<OgrenciFormu> form =
        new OgrenciFormu(baglam ? baglam->window() : nullptr, oturum, std::move(veri), std::move(fotoDegisti));
    // The form deletes itself on closing, so the result is taken from the awaited code and the
    // form is not read afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose);
    const int sonuc = co_await ortak::pencereSonucu(form);
    // Only these three codes are passed on; any other value counts as Kapandi.
    if (sonuc == OgrenciFormu::Kaydedildi || sonuc == OgrenciFormu::Sil || sonuc == OgrenciFormu::Gitti)
        co_return OgrenciFormu::Sonuc(sonuc);
    co_return OgrenciFormu::Kapandi;
}

QCoro::Task<bool> yeniOgrenciFormu(QWidget *baglam, Oturum &oturum)
{
    co_return co_await ogrenciFormunuAc(baglam, oturum) == OgrenciFormu::Kaydedildi;
}

} // namespace ogrenciler_ekrani
