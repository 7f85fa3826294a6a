/*
 * Edits one class's weekly lessons as a draft shown in a grid, with a dialog that edits one cell
 * at a time. Tapping a cell opens the dialog on the draft's current content, and a returned cell
 * goes into the draft and marks it changed. Saving sends the draft and then rebuilds it from the
 * server's answer; discarding rebuilds it from the programme already held. Inside the dialog the
 * entered values live in the selection object, not in the widgets, so the fields can be rebuilt at
 * will. After each wait for the dialog or the server, the editor checks that it still exists.
 */
#include "ekranlar/mesem_sinif_programi.h"

#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/ortak.h"
#include "cekirdek/api.h"
#include "cekirdek/oturum.h"
#include "ekranlar/mesem_hafta_cizelgesi.h"
#include "ekranlar/mesem_ortak.h"
#include "ekranlar/mesem_program_ekrani.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using mesem_renk::renk;

namespace {

// A wrapping label in the theme's colours. The object name is set only when one is given, so
// unnamed texts stay out of lookups by name.
QLabel *yazi(const QString &metin, double boyut, int agirlik, ortak::TemaRengi rol, QWidget *ebeveyn, const QString &ad = {})
{
    QLabel *l = ortak::etiket(metin, AppTheme::yazi(boyut, agirlik), rol, ebeveyn);
    l->setWordWrap(true);
    if (!ad.isEmpty())
        l->setObjectName(ad);
    return l;
}

} // namespace

// ---- SinifDersPenceresi

SinifDersPenceresi::SinifDersPenceresi(const MesemProgrami &program, const MesemSinifKaydi &kayit, int gun, int saat,
                                       std::optional<SinifTaslagi::Hucre> mevcut, QWidget *ebeveyn)
    : QDialog(ebeveyn), secim_(program, kayit, gun, saat, std::move(mevcut)), dersler_(program.dersler)
{
    setObjectName(QStringLiteral("sinif_ders_penceresi"));
    setWindowTitle(secim_.baslik());
    setMinimumWidth(540);
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(24, 22, 24, 18);
    dis->setSpacing(10);
    dis->addWidget(yazi(secim_.baslik(), 18, 700, ortak::TemaRengi::yazi, this, QStringLiteral("baslik")));
    // Only a class with branches gets the switch between one lesson for the whole class (0) and
    // branch by branch (1); without branches no such choice is shown.
    if (!secim_.dallar().isEmpty()) {
        mod_ = new BolumluSecim({{secim_.butunEtiketi(), 0}, {QStringLiteral("Dal dal"), 1}}, secim_.dalDal() ? 1 : 0, this);
        mod_->setObjectName(QStringLiteral("mod"));
        connect(mod_, &BolumluSecim::secildi, this, [this](int i) {
            // The mode must change before the rebuild, because `kur` asks `secim_` which set of
            // fields to create.
            secim_.dalDalYap(i == 1);
            kur();
        });
        dis->addWidget(mod_, 0, Qt::AlignLeft);
    }
    auto *kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of this widget. It stays for the dialog's whole life, while
    // `kur` empties and refills its layout.
    icerik_ = new QWidget;
    new QVBoxLayout(icerik_);
    icerik_->layout()->setContentsMargins(0, 0, 0, 0);
    kaydirma->setWidget(icerik_);
    dis->addWidget(kaydirma, 1);
    hata_ = ortak::etiket(QString(), AppTheme::yazi(13, 700), renk(mesem_renk::kirmizi), this);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setWordWrap(true);
    hata_->hide();
    dis->addWidget(hata_);
    auto *dugmeler = new QHBoxLayout;
    if (secim_.doluydu()) {
        auto *kaldir = new QPushButton(QStringLiteral("Dersi kaldır"), this);
        kaldir->setObjectName(QStringLiteral("kaldir"));
        kaldir->setProperty("tur", QStringLiteral("metin"));
        kaldir->setStyleSheet(QStringLiteral("color: %1;").arg(renk(mesem_renk::kirmizi).name()));
        connect(kaldir, &QPushButton::clicked, this, [this] {
            // An empty cell stands for removal, which differs from having no result at all. This
            // path skips `secim_.tamam()`, so half-filled fields cannot hold up a removal.
            sonuc_ = SinifTaslagi::Hucre();
            accept();
        });
        dugmeler->addWidget(kaldir);
    }
    dugmeler->addStretch();
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(vazgec);
    auto *tamamDugmesi = cizelge_ogeleri::dugme(QStringLiteral("Tamam"), cizelge_ogeleri::DugmeTuru::dolu, std::nullopt, this);
    tamamDugmesi->setObjectName(QStringLiteral("tamam"));
    connect(tamamDugmesi, &QPushButton::clicked, this, [this] { tamam(); });
    dugmeler->addWidget(tamamDugmesi);
    dis->addLayout(dugmeler);
    kur();
    resize(560, 600);
}

// Three outcomes reach the caller: a filled cell, an empty cell for a removed lesson, or no value,
// which the editor treats as no change. The parameters are taken by value, so the coroutine keeps
// its own copies while the dialog is open.
QCoro::Task<std::optional<SinifTaslagi::Hucre>> SinifDersPenceresi::sor(QWidget *baglam, MesemProgrami program,
                                                                       MesemSinifKaydi kayit, int gun, int saat,
                                                                       std::optional<SinifTaslagi::Hucre> mevcut)
{
    auto *p = new SinifDersPenceresi(program, kayit, gun, saat, std::move(mevcut), baglam ? baglam->window() : nullptr);
    co_return co_await cizelge_ogeleri::kabulSonucu<SinifTaslagi::Hucre>(
        p, [](SinifDersPenceresi &d) { return d.sonuc().value_or(SinifTaslagi::Hucre()); });
}

// Mirrors the error held by `secim_` and hides the line when there is none. Call it after every
// step that may set or clear that error.
void SinifDersPenceresi::hataGoster()
{
    if (secim_.hata()) {
        hata_->setText(*secim_.hata());
        hata_->show();
    } else {
        hata_->hide();
    }
}

// Builds the teacher and lesson fields of one row. `anahtar` is the branch name, or empty for the
// whole-class row, and it also ends the object names, which is how the lookup methods further down
// find the fields again.
QWidget *SinifDersPenceresi::alanlar(const QString &anahtar, QWidget *ebeveyn)
{
    auto *kutu = new QWidget(ebeveyn);
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    SinifSatiri &satir = secim_.satir(anahtar);
    d->addWidget(yazi(QStringLiteral("Öğretmen"), 12.5, 700, ortak::TemaRengi::ikincilYazi, kutu));
    auto *ogretmen = new SuzulenSecim(secim_.ogretmenAdlari(), 32767, kutu);
    ogretmen->setObjectName(QStringLiteral("ogretmen_") + anahtar);
    ogretmen->setMetin(satir.ogretmenMetni);
    d->addWidget(ogretmen);
    QLabel *not_ = yazi(QString(), 12, 400, ortak::TemaRengi::ikincilYazi, kutu, QStringLiteral("birlesik_") + anahtar);
    d->addWidget(not_);
    // Recomputes the note from the row's present content and hides the label when there is nothing
    // to say, so it takes no space in the layout.
    const auto notuGuncelle = [this, anahtar, not_] {
        const std::optional<QString> n = secim_.birlesikNotu(secim_.satir(anahtar));
        not_->setText(n.value_or(QString()));
        not_->setVisible(n.has_value());
    };
    notuGuncelle();
    // Typing stores the raw text and refreshes the note, but leaves a shown error in place. The
    // row is looked up by its key on each change, so no reference to it has to outlive this
    // method.
    connect(ogretmen, &SuzulenSecim::yazildi, this, [this, anahtar, notuGuncelle](const QString &m) {
        secim_.satir(anahtar).ogretmenMetni = m;
        notuGuncelle();
    });
    // Picking from the list hands over the teacher entry itself rather than its text. The index is
    // used on `ogretmenler()`, so that list must keep the same order as `ogretmenAdlari()`, which
    // filled the field.
    connect(ogretmen, &SuzulenSecim::secildi, this, [this, anahtar, notuGuncelle](int i) {
        secim_.ogretmenSec(anahtar, secim_.ogretmenler()[i]);
        notuGuncelle();
        hataGoster();
    });
    d->addWidget(yazi(QStringLiteral("Ders adı"), 12.5, 700, ortak::TemaRengi::ikincilYazi, kutu));
    auto *dersAlani = new SuzulenSecim(dersler_, mesem_program::dersAdiEnCok, kutu);
    dersAlani->setObjectName(QStringLiteral("ders_") + anahtar);
    dersAlani->setMetin(satir.ders);
    connect(dersAlani, &SuzulenSecim::yazildi, this, [this, anahtar](const QString &m) { secim_.satir(anahtar).ders = m; });
    // The index refers to the field's own entries, so the name is read back from there. Unlike
    // typing, a pick also clears the error.
    connect(dersAlani, &SuzulenSecim::secildi, this, [this, anahtar, dersAlani](int i) {
        secim_.satir(anahtar).ders = dersAlani->girdiler()[i];
        secim_.hataTemizle();
        hataGoster();
    });
    d->addWidget(dersAlani);
    return kutu;
}

// Rebuilds the fields from `secim_`. Anything a field has not written back there is lost, which is
// why the fields store each change at once.
void SinifDersPenceresi::kur()
{
    ortak::duzeniBosalt(icerik_->layout());
    // The cast holds because the constructor gave `icerik_` a QVBoxLayout; a change of layout type
    // there must be made here too.
    auto *d = static_cast<QVBoxLayout *>(icerik_->layout());
    if (!secim_.dalDal()) {
        d->addWidget(alanlar(QString(), icerik_));
    } else {
        d->addWidget(yazi(QStringLiteral("Dersi olan dalları işaretleyin; her dala ayrı öğretmen yazılabilir."), 12, 400,
                          ortak::TemaRengi::ikincilYazi, icerik_));
        for (const QString &dal : secim_.dallar()) {
            auto *kart = new TiklanirKart(icerik_, 12);
            kart->setTiklanir(false);
            kart->setObjectName(QStringLiteral("dal_") + dal);
            auto *kutu = new QCheckBox(dal, kart);
            kutu->setObjectName(QStringLiteral("dal_kutusu"));
            kutu->setFont(AppTheme::yazi(14, 700));
            kutu->setChecked(secim_.satir(dal).isaretli);
            // Connected after `setChecked`, so restoring a tick does not fire the handler and
            // start another rebuild in the middle of this one.
            connect(kutu, &QCheckBox::toggled, this, [this, dal](bool isaretli) {
                secim_.dalAc(dal, isaretli);
                hataGoster();
                kur();
            });
            kart->duzen()->addWidget(kutu);
            kart->duzen()->addWidget(yazi(QStringLiteral("%1 öğrenci").arg(secim_.dalOgrencisi(dal)), 12, 400,
                                          ortak::TemaRengi::ikincilYazi, kart));
            // Only a ticked branch has fields. For an unticked one `ogretmenAlani` and `dersAlani`
            // find nothing and return null.
            if (secim_.satir(dal).isaretli)
                kart->duzen()->addWidget(alanlar(dal, kart));
            d->addWidget(kart);
        }
    }
    d->addStretch();
    hataGoster();
}

// Null when the row's fields are not on display, for example a branch key in whole-class mode.
// Fetch the field anew after a rebuild instead of keeping the pointer.
SuzulenSecim *SinifDersPenceresi::ogretmenAlani(const QString &anahtar) const
{
    return icerik_->findChild<SuzulenSecim *>(QStringLiteral("ogretmen_") + anahtar);
}

SuzulenSecim *SinifDersPenceresi::dersAlani(const QString &anahtar) const
{
    return icerik_->findChild<SuzulenSecim *>(QStringLiteral("ders_") + anahtar);
}

QCheckBox *SinifDersPenceresi::dalKutusu(const QString &dal) const
{
    // The card is found first because the check boxes of all branches share one object name;
    // searching for the box directly could return another branch's.
    QWidget *kart = icerik_->findChild<QWidget *>(QStringLiteral("dal_") + dal);
    return kart ? kart->findChild<QCheckBox *>(QStringLiteral("dal_kutusu")) : nullptr;
}

QLabel *SinifDersPenceresi::birlesikNotu(const QString &anahtar) const
{
    return icerik_->findChild<QLabel *>(QStringLiteral("birlesik_") + anahtar);
}

void SinifDersPenceresi::tamam()
{
    // Without a cell the dialog stays open and shows the error. `sonuc_` must be set before
    // `accept`, since the result is read from the accepted dialog.
    const std::optional<SinifTaslagi::Hucre> h = secim_.tamam();
    hataGoster();
    if (!h)
        return;
    sonuc_ = h;
    accept();
}

// ---- SinifProgramDuzenleyici

SinifProgramDuzenleyici::SinifProgramDuzenleyici(MesemProgrami program, MesemSinifKaydi kayit, QWidget *ustSatir,
                                                 std::function<void(MesemProgrami)> kaydedildi,
                                                 std::function<void(bool)> degistiBildir, QWidget *ebeveyn)
    : QWidget(ebeveyn), program_(std::move(program)), kayit_(std::move(kayit)), kaydedildi_(std::move(kaydedildi)),
      degistiBildir_(std::move(degistiBildir))
{
    setObjectName(QStringLiteral("sinif_programi_duzenleyici"));
    // The draft has to exist before the `guncelle` at the end of the constructor, which reads it
    // and also uses the labels, buttons and grid created in between.
    taslak_ = SinifTaslagi::kur(program_, kayit_.sinif);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    if (ustSatir) {
        // The editor becomes the parent of the row handed in, so the row is destroyed together
        // with it.
        ustSatir->setParent(this);
        d->addWidget(ustSatir);
    }
    auto *bas = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->setSpacing(2);
    sol->addWidget(yazi(kayit_.sinif.sinifAdi(), 17, 900, ortak::TemaRengi::yazi, this, QStringLiteral("ad")));
    durum_ = ortak::etiket(QString(), AppTheme::yazi(12.5), ortak::TemaRengi::ikincilYazi, this);
    durum_->setObjectName(QStringLiteral("durum"));
    sol->addWidget(durum_);
    bas->addLayout(sol, 1);
    vazgec_ = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec_->setObjectName(QStringLiteral("vazgec"));
    vazgec_->setProperty("tur", QStringLiteral("metin"));
    connect(vazgec_, &QPushButton::clicked, this, [this] { vazgec(); });
    bas->addWidget(vazgec_);
    kaydet_ = new MesgulDugme(QStringLiteral("Kaydet"), cizelge_ogeleri::DugmeTuru::dolu, CizelgeIkonu::kaydet, this);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    bas->addWidget(kaydet_);
    d->addLayout(bas);
    d->addWidget(yazi(QStringLiteral("Hücreye dokunup öğretmeni ve ders adını seçin. Dalları olan sınıfta ders bütün sınıfa "
                                     "ya da dal dal ayrı öğretmenlere yazılabilir. Öğretmenin o saatte başka sınıfta dersi "
                                     "varsa birleşik ders olur."),
                      12.5, 400, ortak::TemaRengi::ikincilYazi, this));
    // `false` makes filled cells name their teachers instead of classes.
    cizelge_ = new MesemHaftaCizelgesi(false, [this](int gun, int saat) { hucreDuzenle(gun, saat); }, this);
    d->addWidget(cizelge_);
    guncelle();
}

QPushButton *SinifProgramDuzenleyici::kaydetDugmesi() const
{
    return kaydet_;
}

QString SinifProgramDuzenleyici::durumSatiri() const
{
    return durum_->text();
}

// Brings the status line, buttons and grid in step with the draft and the two flags; call it after
// changing any of them.
void SinifProgramDuzenleyici::guncelle()
{
    const int n = taslak_.saatSayisi();
    // Five hours with unsaved changes read "5 ders saati · kaydedilmedi". With no hours the text
    // has no suffix, and the bold weight and tint mark the change.
    durum_->setText(n == 0 ? QStringLiteral("Programda dersi yok")
                           : QString::number(n) + QStringLiteral(" ders saati")
                                 + (degisti_ ? QStringLiteral(" · kaydedilmedi") : QString()));
    durum_->setFont(AppTheme::yazi(12.5, degisti_ ? 700 : 400));
    // Setting the theme colour first undoes the tint of an earlier unsaved state; the palette
    // change below must therefore come after it.
    ortak::temaRengiVer(durum_, ortak::TemaRengi::ikincilYazi);
    if (degisti_) {
        QPalette p = durum_->palette();
        p.setColor(QPalette::WindowText, AppColors::onTint(this, renk(mesem_renk::kehribar)));
        durum_->setPalette(p);
    }
    vazgec_->setVisible(degisti_);
    vazgec_->setEnabled(!kaydediliyor_);
    kaydet_->setMesgul(kaydediliyor_);
    kaydet_->setEnabled(degisti_ && !kaydediliyor_);
    // The grid receives the draft's lessons, not the saved ones, so unsaved cells are visible at
    // once.
    cizelge_->ayarla(program_.gunler, taslak_.dersler(program_, kayit_.sinif), program_.saatSayisi);
}

// Tells the listener before redrawing, and does so on every call, even when the flag keeps its
// value.
void SinifProgramDuzenleyici::degistiYap(bool degisti)
{
    degisti_ = degisti;
    if (degistiBildir_)
        degistiBildir_(degisti);
    guncelle();
}

void SinifProgramDuzenleyici::programAyarla(const MesemProgrami &program, const MesemSinifKaydi &kayit)
{
    program_ = program;
    kayit_ = kayit;
    // Unsaved changes survive a newly arrived programme. Only the base is replaced then, so a
    // later discard returns to the new programme, not to the one the edits began from.
    if (!degisti_)
        taslak_ = SinifTaslagi::kur(program_, kayit_.sinif);
    guncelle();
}

QCoro::Task<> SinifProgramDuzenleyici::hucreDuzenle(int gun, int saat)
{
    // The editor may be destroyed while the dialog is open; the guarded pointer turns null in that
    // case and the result is dropped.
    QPointer<SinifProgramDuzenleyici> ben(this);
    std::optional<SinifTaslagi::Hucre> mevcut;
    if (const SinifTaslagi::Hucre *h = taslak_.hucre(gun, saat))
        mevcut = *h;
    const std::optional<SinifTaslagi::Hucre> yeni = co_await SinifDersPenceresi::sor(this, program_, kayit_, gun, saat, mevcut);
    if (!yeni || !ben)
        co_return;
    ben->hucreAyarla(gun, saat, *yeni);
}

void SinifProgramDuzenleyici::hucreAyarla(int gun, int saat, const SinifTaslagi::Hucre &hucre)
{
    taslak_.ayarla(gun, saat, hucre);
    // Any accepted cell counts as a change, even one equal to what was there before.
    degistiYap(true);
}

void SinifProgramDuzenleyici::vazgec()
{
    taslak_ = SinifTaslagi::kur(program_, kayit_.sinif);
    degistiYap(false);
}

QCoro::Task<> SinifProgramDuzenleyici::kaydet()
{
    if (!degisti_ || kaydediliyor_)
        co_return;
    QPointer<SinifProgramDuzenleyici> ben(this);
    // The body is built before the wait, so the request carries the draft as it stood when saving
    // began.
    const Json govde = taslak_.govde(kayit_.sinif);
    kaydediliyor_ = true;
    guncelle();
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [govde](ApiIstemcisi &api) { return api.put(QStringLiteral("/v1/yonetim/mesem/sinif-programi"), govde); };
        const Json cevap = co_await oturum.istek(cagri);
        // If the editor is gone by now, the answer is dropped and `kaydedildi_` is not called,
        // although the request itself succeeded.
        if (!ben)
            co_return;
        MesemProgrami yeni = MesemProgrami::json(cevap);
        ben->program_ = yeni;
        ben->taslak_ = SinifTaslagi::kur(ben->program_, ben->kayit_.sinif);
        // Cleared before `degistiYap`, whose redraw reads this flag to release the buttons.
        ben->kaydediliyor_ = false;
        ben->degistiYap(false);
        // Copied before the callback, which may destroy the editor; hence also the second check of
        // `ben` before the message.
        const QString ad = ben->kayit_.sinif.sinifAdi();
        ben->kaydedildi_(yeni);
        if (ben)
            ortak::bildir(ben, ad + QStringLiteral(": program kaydedildi."));
    } catch (const std::exception &h) {
        if (ben) {
            // On failure the draft and its changed mark stay, so Kaydet becomes available again
            // and the user can retry without re-entering anything.
            ben->kaydediliyor_ = false;
            ben->guncelle();
            ortak::bildir(ben, api::hataMetni(h), true);
        }
    }
}

QCoro::Task<bool> SinifProgramDuzenleyici::kapanabilir()
{
    // True lets the page close. Without unsaved changes that is immediate; otherwise the answer to
    // the question decides.
    if (!degisti_)
        co_return true;
    co_return co_await mesem_program_ekrani::kaydetmedenCikilsinMi(this);
}
