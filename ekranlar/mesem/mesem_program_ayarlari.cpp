/*
 * Edits the MESEM settings in two places: a dialog for the days, the daily lesson hours and the
 * lunch break, and an embedded card for the days alone. Both hold the choices in fields and draw
 * from them, through guncelle in the dialog and insa in the card, so a change goes into the field
 * first and that call follows. Both save through ortak::butunKaydiYaz with a kayit_ that was told
 * the summary of the settings loaded, and branch on its outcome. The saves are coroutines that may
 * outlive their widget, so a QPointer is tested after the wait before members are touched.
 */
#include "ekranlar/mesem/mesem_program_ayarlari.h"

#include "bilesenler/cipler.h"
#include "bilesenler/cizelge_ogeleri.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kapanis_sorusu.h"
#include "bilesenler/kartlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uzun_liste.h"
#include "bilesenler/yukleniyor.h"
#include "cekirdek/ortak/api.h"
#include "cekirdek/ortak/oturum.h"
#include "ekranlar/mesem/mesem_ortak.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QVBoxLayout>

using mesem_ortak::yazi;
using mesem_renk::renk;

namespace {

// Seven day chips, Monday first.
QList<SelectPill *> gunCipleriKur(const QSet<int> &secili, QWidget *ebeveyn, QLayout *duzen)
{
    QList<SelectPill *> l;
    // Day g sits at index g - 1 of the list, so day 3 is l[2]. The dialog and the card both find
    // chips by this rule, so the order must stay.
    for (int g = 1; g <= 7; ++g) {
        auto *c = new SelectPill(mesem_modeli::gunAdi(g), renk(mesem_renk::mavi), secili.contains(g), std::nullopt, ebeveyn);
        c->setObjectName(QStringLiteral("gun_%1").arg(g));
        duzen->addWidget(c);
        l.append(c);
    }
    return l;
}

QLabel *gunUyarisiKur(QWidget *ebeveyn)
{
    QLabel *l = ortak::etiket(QStringLiteral("En az bir gün seçin."), AppTheme::yazi(13, 600), renk(mesem_renk::kirmizi), ebeveyn);
    l->setObjectName(QStringLiteral("gun_uyarisi"));
    return l;
}

void secenekleriKur(QComboBox *c, const QList<ProgramAyarlari::Secenek> &secenekler, int secili)
{
    // Clearing, changing the model and setting the index each move the current index; none of
    // these steps is to look like a choice to a listener.
    const QSignalBlocker engel(c);
    c->clear();
    // The box is the model's parent, so the next setModel deletes it. The lists are rebuilt on
    // each guncelle and would otherwise pile up.
    auto *model = new QStandardItemModel(c);
    for (const ProgramAyarlari::Secenek &s : secenekler) {
        auto *o = new QStandardItem(s.metin);
        o->setData(s.deger, Qt::UserRole);
        // A choice that is not open now stays in the list, greyed, and cannot be picked.
        o->setEnabled(s.etkin);
        model->appendRow(o);
    }
    c->setModel(model);
    // findData looks in Qt::UserRole, where the values were put above. When no entry holds
    // `secili` it gives -1 and the box shows nothing chosen.
    c->setCurrentIndex(c->findData(secili));
}

// The days of an answer of the programme's read path; Monday to Friday
// when it names none.
QList<int> programinGunleri(const Json &cevap)
{
    QList<int> gunler{1, 2, 3, 4, 5};
    if (const Json *g = json_okuma::alan(json_okuma::nesne(cevap, "program"), "gunler"))
        gunler = json_okuma::tamSayiListesi(*g, "gunler");
    return gunler;
}

} // namespace

// ---- ProgramAyarlariPenceresi

ProgramAyarlariPenceresi::ProgramAyarlariPenceresi(const MesemProgrami &program, QWidget *ebeveyn)
    : QDialog(ebeveyn), ayarlar_(program),
      kayit_(QStringLiteral("Program ayarları"), QStringLiteral("/v1/mesem/program"),
             [](const Json &okunan) { return mesem_program::ayarOzu(MesemProgrami::json(okunan)); })
{
    // Uses the same ayarOzu as the reader given to kayit_, so the settings the dialog opened with
    // and a later read of the path are summed up in the same form.
    kayit_.ozuYuklendi(mesem_program::ayarOzu(program));
    setObjectName(QStringLiteral("program_ayarlari"));
    setWindowTitle(QStringLiteral("Program ayarları"));
    setMinimumWidth(528);
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(24, 22, 24, 18);
    d->setSpacing(10);
    d->addWidget(yazi(QStringLiteral("Program ayarları"), 18, 700, ortak::TemaRengi::yazi, this, QStringLiteral("baslik")));
    d->addWidget(yazi(QStringLiteral("MESEM günleri"), 14, 700, ortak::TemaRengi::yazi, this));
    auto *gunler = new QWidget(this);
    auto *akis = new AkisDuzeni(gunler);
    gunler_ = gunCipleriKur(ayarlar_.gunler(), gunler, akis);
    for (SelectPill *c : std::as_const(gunler_)) {
        // The day follows from the chip's place: index 0 is day 1, index 6 is day 7. It is
        // captured by value, as the loop variable is gone when a click comes.
        const int gun = int(gunler_.indexOf(c)) + 1;
        connect(c, &SelectPill::clicked, this, [this, c, gun] {
            // The choice is read from ayarlar_ and not from the chip, and the chip is then set
            // from what ayarlar_ holds afterwards, so the two cannot drift apart.
            ayarlar_.gunSec(gun, !ayarlar_.gunler().contains(gun));
            c->setSecili(ayarlar_.gunler().contains(gun));
            guncelle();
        });
    }
    d->addWidget(gunler);
    d->addWidget(yazi(QStringLiteral("Günlük ders saati"), 13, 700, ortak::TemaRengi::yazi, this));
    saat_ = new QComboBox(this);
    saat_->setObjectName(QStringLiteral("saat"));
    // `activated` comes only from a user's pick, so guncelle can refill the box without this
    // handler running again.
    connect(saat_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        // The value is read before guncelle, which replaces the box's model; after that `i` could
        // stand for another entry.
        ayarlar_.saatSec(saat_->itemData(i).toInt());
        guncelle();
    });
    d->addWidget(saat_);
    d->addWidget(yazi(QStringLiteral("Programda kaç ders saati olacağı (en çok 14)."), 12, 400, ortak::TemaRengi::ikincilYazi, this));
    d->addWidget(yazi(QStringLiteral("Öğle arası"), 13, 700, ortak::TemaRengi::yazi, this));
    ogle_ = new QComboBox(this);
    ogle_->setObjectName(QStringLiteral("ogle"));
    connect(ogle_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ayarlar_.ogleSec(ogle_->itemData(i).toInt());
        guncelle();
    });
    d->addWidget(ogle_);
    QLabel *ogleAciklama = yazi(QStringLiteral("Yoklama onaylamada öneri için: bu dersten öncesi sabah (SY), sonrası öğleden "
                                               "sonra (ÖY)."),
                                12, 400, ortak::TemaRengi::ikincilYazi, this);
    // Room for three lines and two pixels more: a line spacing of 16 gives a limit of 50.
    ogleAciklama->setMaximumHeight(QFontMetrics(ogleAciklama->font()).lineSpacing() * 3 + 2);
    d->addWidget(ogleAciklama);
    gunUyarisi_ = gunUyarisiKur(this);
    d->addWidget(gunUyarisi_);
    kaydedilmedi_ = ortak::etiket(QStringLiteral("Ayarlar kaydedildi; kayıt sürerken yaptığınız değişiklik kaydedilmedi."),
                                  AppTheme::yazi(13, 700), ortak::TemaRengi::yazi, this);
    ortak::tonRengiVer(kaydedilmedi_, renk(mesem_renk::kehribar));
    kaydedilmedi_->setObjectName(QStringLiteral("kaydedilmedi"));
    kaydedilmedi_->setWordWrap(true);
    d->addWidget(kaydedilmedi_);
    hata_ = ortak::etiket(QString(), AppTheme::yazi(13, 700), renk(mesem_renk::kirmizi), this);
    hata_->setObjectName(QStringLiteral("hata"));
    hata_->setWordWrap(true);
    d->addWidget(hata_);
    d->addWidget(yazi(QStringLiteral("Değişiklik bütün öğretmenlerin programına yansır."), 12, 400,
                      ortak::TemaRengi::ikincilYazi, this));
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto *vazgec = cizelge_ogeleri::dugme(QStringLiteral("Vazgeç"), DugmeRolu::metin, std::nullopt, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    dugmeler->addWidget(vazgec);
    kaydet_ = cizelge_ogeleri::dugme(QStringLiteral("Kaydet"), DugmeRolu::birincil, std::nullopt, this);
    ortak::ikonVer(kaydet_, Ikon::onay, 18);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    dugmeler->addWidget(kaydet_);
    d->addLayout(dugmeler);
    // Has to come last, because it sets both boxes, the three messages and the save button, all of
    // which must exist by now. It also hides the messages that do not apply.
    guncelle();
}

// The caller learns of a program in two ways. An accepted save ends the dialog and gives the
// awaited result; `yenilendi` is called for a program that arrives while the dialog stays open,
// after a reload or a save overtaken by a later choice. The user may still cancel after that, so a
// caller that shows the program needs both.
QCoro::Task<std::optional<MesemProgrami>> ProgramAyarlariPenceresi::ac(QWidget *baglam, MesemProgrami program,
                                                                        std::function<void(MesemProgrami)> yenilendi)
{
    // Without `baglam` the dialog has no parent window.
    auto *p = new ProgramAyarlariPenceresi(program, baglam ? baglam->window() : nullptr);
    if (yenilendi)
        connect(p, &ProgramAyarlariPenceresi::programGeldi, p, [yenilendi](const MesemProgrami &y) { yenilendi(y); });
    // sonuc_ is set just before accept, so an accepted dialog has a value here; the empty program
    // is only the fallback.
    co_return co_await cizelge_ogeleri::kabulSonucu<MesemProgrami>(
        p, [](ProgramAyarlariPenceresi &d) { return d.sonuc().value_or(MesemProgrami()); });
}

// Brings every widget but the day chips in line with the fields, and is called after each change
// of them. Both lists are taken from ayarlar_ afresh, since one choice may change what is offered
// elsewhere.
void ProgramAyarlariPenceresi::guncelle()
{
    secenekleriKur(saat_, ayarlar_.saatSecenekleri(), ayarlar_.saat());
    ogleyiKur();
    gunUyarisi_->setVisible(ayarlar_.gunler().isEmpty());
    // Compares with the body sent last. If 8 hours were saved and 9 chosen meanwhile, the notice
    // shows; going back to 8 makes the bodies equal and hides it.
    kaydedilmedi_->setVisible(kaydedilen_ && *kaydedilen_ != ayarlar_.govde());
    hata_->setVisible(hataMetni_.has_value());
    hata_->setText(hataMetni_.value_or(QString()));
    kaydet_->setEnabled(!ayarlar_.gunler().isEmpty() && !kaydediliyor_);
}

void ProgramAyarlariPenceresi::ogleyiKur()
{
    secenekleriKur(ogle_, ayarlar_.ogleSecenekleri(), ayarlar_.ogle());
}

QCoro::Task<> ProgramAyarlariPenceresi::kaydet()
{
    // The button is disabled in both cases as well; the test here keeps a second save from
    // starting while one runs, however the call is made.
    if (ayarlar_.gunler().isEmpty() || kaydediliyor_)
        co_return;
    QPointer<ProgramAyarlariPenceresi> ben(this);
    kaydediliyor_ = true;
    hataMetni_.reset();
    guncelle();
    // A copy of the choices at this moment: it is what gets sent, and later the measure of whether
    // the user changed something during the wait.
    const Json govde = ayarlar_.govde();
    try {
        const ButunKayit::Yazma yazma = [govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/yonetim/mesem/ayarlar"), govde);
        };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yazma);
        // `ben` is tested first: when the dialog was destroyed during the wait, no member may be
        // read, and the coroutine just ends.
        if (!ben || sonuc.tur == ButunKayit::Sonuc::gitti)
            co_return;
        if (sonuc.tur == ButunKayit::Sonuc::vazgecildi) {
            // Nothing was written; the choices stay.
            ben->kaydediliyor_ = false;
            ben->guncelle();
            co_return;
        }
        MesemProgrami yeni = MesemProgrami::json(sonuc.json);
        ben->kaydediliyor_ = false;
        if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi) {
            // The service's settings in place of the choices made here.
            ben->ayarlar_ = ProgramAyarlari(yeni);
            // The body sent earlier says nothing about the reloaded settings; kept, it would bring
            // up the notice of an unsaved change.
            ben->kaydedilen_.reset();
            // guncelle leaves the chips alone, so they are set by hand here, day g at index g - 1.
            for (int g = 1; g <= int(ben->gunler_.size()); ++g)
                ben->gunler_[g - 1]->setSecili(ben->ayarlar_.gunler().contains(g));
            ben->guncelle();
            Q_EMIT ben->programGeldi(yeni);
            co_return;
        }
        // If days 1 and 2 were sent and day 3 was chosen during the wait, the bodies differ and
        // the dialog must not close, or day 3 would be lost without a word.
        if (ben->ayarlar_.govde() != govde) {
            // A choice changed while the save ran: the service holds what
            // was sent, the dialog stays open with the later choice unsaved.
            ben->kayit_.ozuYuklendi(mesem_program::ayarOzu(yeni));
            // Setting this is what makes guncelle show the notice; the save button is enabled
            // again, provided a day is chosen.
            ben->kaydedilen_ = govde;
            ben->guncelle();
            Q_EMIT ben->programGeldi(yeni);
            co_return;
        }
        // Must be stored before accept, since ac takes the result from sonuc_ once the dialog is
        // accepted.
        ben->sonuc_ = std::move(yeni);
        ben->accept();
    } catch (const std::exception &h) {
        // A failed save leaves ayarlar_ as it was, so the user can press save again with the same
        // choices. Clearing kaydediliyor_ is what enables the button.
        if (ben) {
            ben->kaydediliyor_ = false;
            ben->hataMetni_ = api::hataMetni(h);
            ben->guncelle();
        }
    }
}

// ---- MesemGunleriAyari

MesemGunleriAyari::MesemGunleriAyari(QWidget *ebeveyn)
    : QWidget(ebeveyn),
      kayit_(QStringLiteral("MESEM günleri"), QStringLiteral("/v1/mesem/program"), [](const Json &okunan) {
          // Going through a set drops order and repeats: an answer of 3, 1, 1 counts as the same
          // days as 1, 3.
          const QList<int> gunler = programinGunleri(okunan);
          return mesem_program::gunlerOzu(QSet<int>(gunler.cbegin(), gunler.cend()));
      })
{
    setObjectName(QStringLiteral("mesem_gunleri_ayari"));
    // Asked later, not now: there is something unsaved only once days were loaded and the choice
    // differs from them. While loading, or after a failed load, the answer is no.
    KapanisSorusu::izle(this, [this] { return kayitli_ && secili_ != *kayitli_; });
    auto *d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    icerik_ = new QWidget(this);
    new QVBoxLayout(icerik_);
    icerik_->layout()->setContentsMargins(0, 0, 0, 0);
    d->addWidget(icerik_);
    // Draws the loading view first, as kayitli_ and hata_ are both empty. The task of yukle is not
    // awaited; it goes on by itself and draws again when the answer or an error comes.
    insa();
    yukle();
}

// Success fills kayitli_, which makes insa draw the chips. A failure sets only hata_, and insa
// then shows the error box in place of the loading view.
QCoro::Task<> MesemGunleriAyari::yukle()
{
    QPointer<MesemGunleriAyari> ben(this);
    try {
        Oturum &oturum = OturumKapsami::oku();
        auto cagri = [](ApiIstemcisi &api) { return api.get(QStringLiteral("/v1/mesem/program")); };
        const Json cevap = co_await oturum.istek(cagri);
        const QList<int> gunler = programinGunleri(cevap);
        if (!ben)
            co_return;
        ben->kayitliAl(gunler);
        ben->hata_.reset();
        ben->insa();
    } catch (const std::exception &h) {
        if (ben) {
            ben->hata_ = api::hataMetni(h);
            ben->insa();
        }
    }
}

// Sets the saved days, the choice and the summary in kayit_ as one step. It overwrites unsaved
// choices, so it serves the first load and a reload; after a written save, kaydet sets these
// fields itself.
void MesemGunleriAyari::kayitliAl(const QList<int> &gunler)
{
    kayitli_ = QSet<int>(gunler.cbegin(), gunler.cend());
    secili_ = *kayitli_;
    kayit_.ozuYuklendi(mesem_program::gunlerOzu(*kayitli_));
}

bool MesemGunleriAyari::kaydedilebilir() const
{
    // Decides both whether the button is enabled and whether kaydet goes ahead. With days 1 and 2
    // saved, choosing 3 allows a save, dropping 3 again forbids it, and so does an empty choice.
    return kayitli_ && secili_ != *kayitli_ && !secili_.isEmpty() && !kaydediliyor_;
}

void MesemGunleriAyari::gunSec(int gun, bool secili)
{
    if (secili)
        secili_.insert(gun);
    else
        secili_.remove(gun);
    // The whole card is drawn anew, since the warning and the state of the button depend on the
    // choice too.
    insa();
}

void MesemGunleriAyari::insa()
{
    // Laid out before control returns: the settings page around it is
    // never painted or measured with the days' card crushed or missing.
    const auto yerlesir = qScopeGuard([this] {
        // The guard also runs on the early return below, so the loading and error views are laid
        // out as well. A widget not yet on screen, as in the constructor, is left to its first
        // showing.
        if (isVisible())
            uzun_liste::yerlestir(this);
    });
    ortak::duzeniBosalt(icerik_->layout());
    gunler_.clear();
    // The old chips and button go with the emptied layout; the fields are cleared so that nothing
    // points at them when the function returns early.
    kaydet_ = nullptr;
    QLayout *d = icerik_->layout();
    // Until a load succeeds there are no days to edit, so an error or the loading sign stands
    // alone. Once kayitli_ is set, hata_ is no longer looked at here.
    if (!kayitli_) {
        if (hata_) {
            auto *b = new BilgiKutusu(*hata_, renk(mesem_renk::kirmizi), Ikon::hata, icerik_);
            b->setObjectName(QStringLiteral("hata_kutusu"));
            d->addWidget(b);
        } else {
            auto *kutu = new QWidget(icerik_);
            kutu->setFixedHeight(48);
            auto *kd = new QHBoxLayout(kutu);
            kd->setContentsMargins(0, 0, 0, 0);
            kd->addWidget(new NobetSaatiYukleniyor(36, std::nullopt, kutu), 0, Qt::AlignCenter);
            d->addWidget(kutu);
        }
        return;
    }
    auto *kart = new Kart(icerik_, 16, 16);
    auto *cipler = new QWidget(kart);
    auto *akis = new AkisDuzeni(cipler);
    gunler_ = gunCipleriKur(secili_, cipler, akis);
    // secili_ is read at the moment of the click, so each click turns the day's current state
    // around.
    for (int g = 1; g <= 7; ++g)
        connect(gunler_[g - 1], &SelectPill::clicked, this, [this, g] { gunSec(g, !secili_.contains(g)); });
    kart->duzen()->addWidget(cipler);
    auto *alt = new QHBoxLayout;
    if (secili_.isEmpty())
        alt->addWidget(gunUyarisiKur(kart));
    alt->addStretch();
    kaydet_ = cizelge_ogeleri::dugme(QStringLiteral("MESEM günlerini kaydet"), DugmeRolu::birincil, std::nullopt,
                                     kart);
    ortak::ikonVer(kaydet_, Ikon::onay, 18);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setEnabled(kaydedilebilir());
    connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
    alt->addWidget(kaydet_);
    kart->duzen()->addLayout(alt);
    d->addWidget(kart);
}

QCoro::Task<> MesemGunleriAyari::kaydet()
{
    if (!kaydedilebilir())
        co_return;
    QPointer<MesemGunleriAyari> ben(this);
    kaydediliyor_ = true;
    // Drawn with kaydediliyor_ set, so the button is disabled during the save. The chips stay
    // usable, which is why the days sent are copied next.
    insa();
    const QSet<int> gonderilen = secili_;
    const Json govde{{"gunler", mesem_program::gunlerJson(gonderilen)}};
    try {
        const ButunKayit::Yazma yazma = [govde](ApiIstemcisi &api) {
            return api.put(QStringLiteral("/v1/yonetim/mesem/gunler"), govde);
        };
        const ButunKayit::Sonuc sonuc = co_await ortak::butunKaydiYaz(this, kayit_, yazma);
        if (!ben || sonuc.tur == ButunKayit::Sonuc::gitti)
            co_return;
        if (sonuc.tur != ButunKayit::Sonuc::yazildi) {
            // Nothing was written: the chosen days stay, or the service's
            // days replace them.
            if (sonuc.tur == ButunKayit::Sonuc::yenidenYuklendi)
                ben->kayitliAl(programinGunleri(sonuc.json));
            ben->kaydediliyor_ = false;
            ben->insa();
            co_return;
        }
        QList<int> gunler;
        if (const Json *g = json_okuma::alan(json_okuma::nesne(sonuc.json, "günler"), "gunler"))
            gunler = json_okuma::tamSayiListesi(*g, "gunler");
        // If 1 and 2 were sent and confirmed and 3 was added meanwhile, secili_ stays 1, 2, 3 and
        // differs from kayitli_, so the button is enabled for another save.
        ben->kayitli_ = QSet<int>(gunler.cbegin(), gunler.cend());
        // A day chosen or dropped while the save ran stays chosen, unsaved.
        if (ben->secili_ == gonderilen)
            ben->secili_ = *ben->kayitli_;
        // The service holds the days sent now, whatever the answer names.
        ben->kayit_.ozuYuklendi(mesem_program::gunlerOzu(gonderilen));
        ben->kaydediliyor_ = false;
        ben->insa();
        ortak::bildir(ben, QStringLiteral("MESEM günleri kaydedildi."));
    } catch (const std::exception &h) {
        if (ben) {
            ben->kaydediliyor_ = false;
            ben->insa();
            // The error goes out as a message, since insa shows hata_ only while no days are
            // loaded. secili_ is untouched, so the save can be tried again.
            ortak::bildir(ben, api::hataMetni(h), true);
        }
    }
}

QStringList MesemGunleriAyari::metinler() const
{
    // Reads the box that insa fills, so the texts are those of the last drawing.
    return mesem_ortak::metinler(icerik_->layout());
}
