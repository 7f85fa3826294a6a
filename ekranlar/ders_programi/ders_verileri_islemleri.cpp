/*
 * Adds, edits and deletes the timetable's records as coroutines that wait for a dialog and then
 * change the document in place. An operation looks up its record, fills the dialog from it, waits,
 * and ends without a change if the dialog was cancelled or the context widget has gone meanwhile.
 * Saves go through veri_duzenleme, whose result sonucuGoster turns into a message and a change
 * report; confirmed deletions call duzenleme by id and then report through degisti_ themselves.
 * The dialogs run while a Mesgul built on mesgul_ is alive, held by onayla, form or the operation
 * itself. The helpers at the top build the drop-downs and carry the user's choice past the end of
 * the dialog.
 */
#include "ekranlar/ders_programi/ders_verileri_islemleri.h"

#include "bilesenler/duz_metin.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "bilesenler/uygunluk_penceresi.h"
#include "cekirdek/ders_programi/cizelge_satirlari.h"
#include "cekirdek/ders_programi/veri_satirlari.h"
#include "ders_motoru/src/belge_sinirlari.h"
#include "ders_motoru/src/duzenleme.h"
#include "ekranlar/ders_programi/atama_penceresi.h"
#include "ekranlar/ders_programi/ders_verileri_pencereleri.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString tirnakli(const QString &ad)
{
    return QLatin1Char('"') + ad + QLatin1Char('"');
}

// A drop-down of the form with its caption, and below it an optional line.
QComboBox *secimKutusu(QWidget *ek, const QString &etiket, const QString &aciklama = {})
{
    // The cast is unchecked, so ek must already have a QVBoxLayout, as a widget from ekAlan()
    // does.
    auto *d = static_cast<QVBoxLayout *>(ek->layout());
    QLabel *e = ortak::etiket(etiket, AppTheme::yazi(12.5, 600), ortak::TemaRengi::vurguYazi, ek);
    auto *kutu = new QComboBox(ek);
    kutu->setAccessibleName(etiket);
    // Measured with the style sheet's padding before the form is laid out:
    // otherwise the form is sized for a smaller field and its text is cut.
    kutu->ensurePolished();
    kutu->setFixedHeight(kutu->sizeHint().height());
    // A choice too long for the field is cut there; the tooltip holds it whole.
    QObject::connect(kutu, &QComboBox::currentTextChanged, kutu,
                     [kutu](const QString &metin) { kutu->setToolTip(duz_metin::ipucu(metin)); });
    e->setBuddy(kutu);
    d->addWidget(e);
    d->addWidget(kutu);
    if (!aciklama.isEmpty()) {
        QLabel *a = ortak::etiket(aciklama, AppTheme::yazi(12), ortak::TemaRengi::ikincilYazi, ek);
        a->setWordWrap(true);
        // Caps the wrapped explanation at two lines plus 2 px: a line spacing of 16 px gives a
        // limit of 34 px.
        a->setMaximumHeight(2 * a->fontMetrics().lineSpacing() + 2);
        d->addWidget(a);
    }
    d->addSpacing(8);
    return kutu;
}

// The widget is returned without a parent; the callers fill it and hand it to form(). Its zero
// margins add no indent of their own around the extra fields.
QWidget *ekAlan()
{
    auto *ek = new QWidget;
    auto *d = new QVBoxLayout(ek);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(4);
    return ek;
}

// The choice the user picked last; the stored value until then, even one the
// list cannot show.
template<typename T>
std::shared_ptr<T> secimiTut(QComboBox *kutu, T ilk, std::function<T(const QVariant &)> oku)
{
    // The value is shared between the caller and the connection, so it can still be read after the
    // dialog and its drop-down are destroyed. QComboBox::activated fires for a user's pick and not
    // for setCurrentIndex, so preselecting an entry in code never overwrites the stored value.
    auto secim = std::make_shared<T>(std::move(ilk));
    QObject::connect(kutu, &QComboBox::activated, kutu, [kutu, secim, oku](int i) { *secim = oku(kutu->itemData(i)); });
    return secim;
}

// Entries such as "— Hesap yok —" are added without data, so their itemData is an invalid QVariant
// and becomes nullopt here. An entry whose data is an empty string would still count as a value.
std::optional<QString> metinVeyaYok(const QVariant &v)
{
    return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace

// degisti is called without a test for emptiness, so it must hold a function. baglam is the parent
// of the dialogs and messages, and the waiting operations also watch it to learn whether they may
// go on.
VeriIslemleri::VeriIslemleri(ProgramBelgesi &belge, QList<Hesap> hesaplar, QStringList siniflar, QWidget *baglam,
                             std::function<void()> degisti)
    : belge_(belge), hesaplar_(std::move(hesaplar)), siniflar_(std::move(siniflar)), baglam_(baglam),
      degisti_(std::move(degisti))
{
}

// The message and the report are independent: a result may carry either, both or neither. The
// message is shown first, on yer if given and otherwise on baglam_.
void VeriIslemleri::sonucuGoster(const VeriSonucu &sonuc, QWidget *yer)
{
    if (!sonuc.mesaj.isEmpty())
        ortak::bildir(yer ? yer : baglam_, sonuc.mesaj, sonuc.hata);
    if (sonuc.degisti)
        degisti_();
}

// Returns true when the caller must stop. Callers chain the checks with ||, so the first failure
// ends the chain and only one message appears.
bool VeriIslemleri::reddet(const std::optional<QString> &hata)
{
    if (hata)
        ortak::bildir(baglam_, *hata, true);
    return hata.has_value();
}

// The parameters are taken by value because the coroutine is suspended while the question is open;
// references could outlive the caller's strings. The answer alone comes back: after the wait, the
// caller still has to check that its widget and, where it matters, its record exist.
QCoro::Task<bool> VeriIslemleri::onayla(QString baslik, QString metin, QWidget *yer)
{
    const Mesgul m(mesgul_);
    // Worked out before the wait: the compiler mishandles a conditional
    // expression or a braced list around one.
    QWidget *ust = yer ? yer : baglam_;
    const bool evet = co_await ortak::sor(ust, baslik, metin, QStringLiteral("Vazgeç"), QStringLiteral("Sil"), std::nullopt,
                                          QColor::fromRgba(AppTheme::kirmizi));
    co_return evet;
}

// ek is an optional block of extra fields shown with the text fields. Only the texts are returned,
// in the order of alanlar; choices made in ek reach the caller through the shared values of
// secimiTut.
QCoro::Task<std::optional<QStringList>> VeriIslemleri::form(QString baslik, QList<MetinFormu::Alan> alanlar, QWidget *ek)
{
    const Mesgul m(mesgul_);
    co_return co_await MetinFormu::goster(baglam_, alanlar, baslik, std::nullopt, QStringLiteral("Tamam"), ek);
}

// ---- lessons

QCoro::Task<> VeriIslemleri::dersDuzenle(std::optional<QString> id)
{
    // A local QPointer, kept in the coroutine's own frame, turns null when the widget is
    // destroyed. It is tested first after the wait, before any member is read, because this object
    // may have gone together with the widget.
    const QPointer<QWidget> baglam(baglam_);
    // d is used only to fill the form. The document can change while the dialog is open, so after
    // the wait the record is addressed by id and not through this pointer.
    const Ders *d = id ? okul().dersler.bul(*id) : nullptr;
    if (id && !d)
        co_return;
    // The limit concerns additions only, so editing still works in a full list. Testing it before
    // the form opens spares the user typing a lesson that cannot be stored.
    if (!id && reddet(veri_duzenleme::yerVarMi(okul().dersler.size(), 1, belge_sinirlari::ders, QStringLiteral("ders"))))
        co_return;
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Ders adı"), d ? d->ad : QString(), true},
                                          {QStringLiteral("Kısa ad (çizelgede görünür)"), d ? d->kisa : QString(), false}};
    const QString baslik = d ? QStringLiteral("Dersi düzenle") : QStringLiteral("Ders ekle");
    const auto metinler = co_await form(baslik, alanlar);
    // The size test protects the at(0) and at(1) below.
    if (!baglam || !metinler || metinler->size() < 2)
        co_return;
    sonucuGoster(veri_duzenleme::dersKaydet(belge_, id, metinler->at(0), metinler->at(1)));
}

QCoro::Task<> VeriIslemleri::dersSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Ders *d = okul().dersler.bul(id);
    if (!d)
        co_return;
    // Counted before the question so that the user sees what else goes: with 3 assignments the
    // text reads "Bu dersin 3 ataması ve çizelgedeki kartları da silinir.", with 0 it only says
    // that the lesson leaves the list.
    const qsizetype sayi = veri_duzenleme::atamaSayisi(okul(), id);
    const QString metin = sayi > 0 ? QStringLiteral("Bu dersin ") + QString::number(sayi)
            + QStringLiteral(" ataması ve çizelgedeki kartları da silinir.")
                                   : QStringLiteral("Ders listeden çıkar.");
    const QString baslik = tirnakli(d->ad) + QStringLiteral(" silinsin mi?");
    const bool evet = co_await onayla(baslik, metin);
    if (!evet || !baglam)
        co_return;
    duzenleme::dersSil(belge_, id);
    degisti_();
}

// ---- sections and groups

QCoro::Task<> VeriIslemleri::subeDuzenle(std::optional<QString> id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Sube *s = id ? okul().subeler.bul(*id) : nullptr;
    if (id && !s)
        co_return;
    if (!id) {
        // A new section needs room for one more group as well as for itself, so a full group list
        // refuses it even when the section list has space.
        if (reddet(veri_duzenleme::yerVarMi(okul().subeler.size(), 1, belge_sinirlari::sube, QStringLiteral("şube")))
            || reddet(veri_duzenleme::yerVarMi(okul().gruplar.size(), 1, belge_sinirlari::grup, QStringLiteral("grup"))))
            co_return;
    }
    QWidget *ek = nullptr;
    // Starts from the stored link. With an empty class list no drop-down is built, and this value
    // goes back to subeKaydet unchanged, so editing the name does not drop the link.
    auto sinif = std::make_shared<std::optional<QString>>(s ? s->sinifAdi : std::nullopt);
    if (!siniflar_.isEmpty()) {
        ek = ekAlan();
        QComboBox *kutu = secimKutusu(ek, QStringLiteral("Öğrenci listesindeki sınıf (isteğe bağlı)"));
        kutu->setObjectName(QStringLiteral("sinif"));
        kutu->addItem(QStringLiteral("— Bağlı değil —"));
        QStringList sirali = siniflar_;
        std::sort(sirali.begin(), sirali.end());
        for (const QString &ad : std::as_const(sirali))
            kutu->addItem(ad, ad);
        // findData returns -1 for a class that is not in the list, and max turns that into entry
        // 0. A section linked to a missing "9-A" therefore shows "— Bağlı değil —".
        kutu->setCurrentIndex(*sinif ? std::max(0, kutu->findData(**sinif)) : 0);
        // The stored name, not the shown entry, is the starting value: in the case above,
        // confirming without touching the box still saves "9-A". Picking "— Bağlı değil —" clears
        // it, even though that entry is already current, because activated also fires when the
        // same entry is chosen again.
        sinif = secimiTut<std::optional<QString>>(kutu, *sinif, metinVeyaYok);
    }
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Şube adı (ör. 9-A, MESEM 10-D-E)"), s ? s->ad : QString(), true}};
    const QString baslik = s ? QStringLiteral("Şubeyi düzenle") : QStringLiteral("Şube ekle");
    const auto metinler = co_await form(baslik, alanlar, ek);
    if (!baglam || !metinler || metinler->isEmpty())
        co_return;
    sonucuGoster(veri_duzenleme::subeKaydet(belge_, id, metinler->at(0), *sinif));
}

QCoro::Task<> VeriIslemleri::subeGunleri(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Sube *s = okul().subeler.bul(id);
    if (!s)
        co_return;
    const ZilTakimi *zil = okul().zil.bul(s->zil);
    UygunlukGirdisi g;
    g.baslik = s->ad + QStringLiteral(" şubesinin günleri");
    g.aciklama = QStringLiteral("Şubenin okulda olmadığı saatleri kapatın (işletme günleri, MESEM günleri, kısa günler). Gün ya "
                                "da saat başlığına tıklamak bütün satırı ya da sütunu değiştirir.");
    g.gunler = okul().gunler;
    // The grid is as long as the section's own bell set; if that set is not found it has no hours.
    g.saatSayisi = zil ? zil->enSonSira() : 0;
    g.kapali = s->kapali;
    // Taken here because this dialog opens directly and not through form() or onayla(), which take
    // their own.
    const Mesgul m(mesgul_);
    const std::optional<UygunlukSonucu> sonuc = co_await UygunlukPenceresi::goster(baglam_, g);
    if (!baglam || !sonuc)
        co_return;
    // Looked up again, since the section may have been deleted or moved in memory during the wait.
    // Confirming an unchanged grid writes nothing and reports nothing.
    Sube *sube = okul().subeler.bul(id);
    if (sube && sube->kapali != sonuc->kapali) {
        sube->kapali = sonuc->kapali;
        degisti_();
    }
}

// Unlike the forms, this window applies each addition and deletion at once while it stays open;
// closing it neither saves nor undoes anything.
QCoro::Task<> VeriIslemleri::subeGruplari(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    if (!okul().subeler.contains(id))
        co_return;
    const Mesgul m(mesgul_);
    // The window deletes itself on closing, so it is held by a QPointer that then turns null, and
    // the handlers do not keep a dangling address.
    QPointer<GruplarPenceresi> pencere = new GruplarPenceresi(baglam_->window(), okul(), id);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    // baglam_ is the connection's context object: when it is destroyed the connection is cut, and
    // the lambda can no longer run with a dead this. The window's parent is the top-level window,
    // so its life is not tied to baglam_ itself.
    QObject::connect(pencere, &GruplarPenceresi::eklenecek, baglam_, [this, pencere, id](const QString &metin) {
        const VeriSonucu sonuc = veri_duzenleme::bolumEkle(belge_, id, metin);
        // The field is emptied only after a successful addition; refused text stays there to be
        // corrected.
        if (sonuc.degisti)
            pencere->alaniBosalt();
        sonucuGoster(sonuc, pencere);
        pencere->yenile();
    });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. That is also why grupSil takes the window and the id by value.
    QObject::connect(pencere, &GruplarPenceresi::silinecek, baglam_,
            [this, pencere](const QString &grupId) { grupSil(QPointer<QWidget>(pencere.data()), grupId); });
    // Keeps this coroutine, and with it m, alive until the window closes.
    co_await ortak::pencereSonucu(pencere);
}

// pencere is a QPointer because the user can close the groups window while the question is still
// open.
QCoro::Task<> VeriIslemleri::grupSil(QPointer<QWidget> pencere, QString grupId)
{
    const QPointer<QWidget> baglam(baglam_);
    const Grup *g = okul().gruplar.bul(grupId);
    if (!g || !pencere)
        co_return;
    // A group no lesson uses goes without a question.
    if (const qsizetype sayi = veri_duzenleme::grupAtamaSayisi(okul(), grupId); sayi > 0) {
        const QString baslik = tirnakli(g->ad) + QStringLiteral(" silinsin mi?");
        const QString metin = QStringLiteral("Bu grubun ") + QString::number(sayi)
            + QStringLiteral(" dersi var; yalnız bu gruba verilen dersler kartlarıyla silinir.");
        const bool evet = co_await onayla(baslik, metin, pencere);
        // The group is checked again because another request may have removed it during the
        // question. The window is not part of the test: if it was closed after all, a confirmed
        // deletion still goes ahead.
        if (!evet || !baglam || !okul().gruplar.contains(grupId))
            co_return;
    }
    duzenleme::grupSil(belge_, grupId);
    degisti_();
    // The cast yields null for a window that has gone, so the list is refreshed only if it is
    // still there to show the result.
    if (auto *p = qobject_cast<GruplarPenceresi *>(pencere.data()))
        p->yenile();
}

// Asks nothing, so it is an ordinary function: the outcome, refusal included, comes back in the
// result and is shown at once.
void VeriIslemleri::siniflardanEkle()
{
    sonucuGoster(veri_duzenleme::siniflardanEkle(belge_, siniflar_));
}

QCoro::Task<> VeriIslemleri::subeSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Sube *s = okul().subeler.bul(id);
    if (!s)
        co_return;
    const QString baslik = tirnakli(s->ad) + QStringLiteral(" silinsin mi?");
    const bool evet =
        co_await onayla(baslik, QStringLiteral("Şube, grupları ve yalnız bu şubeye verilen dersler kartlarıyla silinir."));
    if (!evet || !baglam)
        co_return;
    // s served only for the question's title; the deletion goes by id because the pointer may be
    // stale after the wait.
    duzenleme::subeSil(belge_, id);
    degisti_();
}

// ---- teachers

QCoro::Task<> VeriIslemleri::ogretmenDuzenle(std::optional<QString> id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Ogretmen *o = id ? okul().ogretmenler.bul(*id) : nullptr;
    if (id && !o)
        co_return;
    if (!id
        && reddet(veri_duzenleme::yerVarMi(okul().ogretmenler.size(), 1, belge_sinirlari::ogretmen, QStringLiteral("öğretmen"))))
        co_return;
    // Built in every case, since the day limit is always offered; the account box joins it only
    // when there are accounts.
    QWidget *ek = ekAlan();
    // With no accounts to choose from, the stored account passes through the save unchanged.
    auto hesap = std::make_shared<std::optional<QString>>(o ? o->kullaniciId : std::nullopt);
    if (!hesaplar_.isEmpty()) {
        QComboBox *kutu = secimKutusu(ek, QStringLiteral("Kavrola hesabı (isteğe bağlı)"));
        kutu->setObjectName(QStringLiteral("hesap"));
        kutu->addItem(QStringLiteral("— Hesap yok —"));
        QList<Hesap> sirali = hesaplar_;
        // Sorts a copy and leaves hesaplar_ in its order. The stable sort keeps accounts with
        // equal names in their given order, and the id stored with each entry tells them apart.
        std::stable_sort(sirali.begin(), sirali.end(), [](const Hesap &a, const Hesap &b) { return a.adSoyad < b.adSoyad; });
        for (const Hesap &h : std::as_const(sirali)) {
            kutu->addItem(h.adSoyad, h.id);
            kutu->setItemData(kutu->count() - 1, duz_metin::ipucu(h.adSoyad), Qt::ToolTipRole);
        }
        kutu->setCurrentIndex(*hesap ? std::max(0, kutu->findData(**hesap)) : 0);
        hesap = secimiTut<std::optional<QString>>(kutu, *hesap, metinVeyaYok);
    }
    QComboBox *gunKutusu = secimKutusu(ek, QStringLiteral("Okula en çok kaç gün gelsin"),
                                       QStringLiteral("Günleri program seçer. Belli günler isteniyorsa öteki günleri uygunluktan "
                                                      "kapatın."));
    gunKutusu->setObjectName(QStringLiteral("gun_siniri"));
    // "No limit" takes index 0 and carries no data, so the entry for n days lands at index n. The
    // preselection below relies on this and uses the limit itself as the index.
    gunKutusu->addItem(QStringLiteral("Gün sınırı yok"));
    const qint64 gunSayisi = okul().gunler.size();
    for (qint64 n = 1; n <= gunSayisi; ++n)
        gunKutusu->addItem(QStringLiteral("En çok ") + QString::number(n) + QStringLiteral(" gün"), n);
    const std::optional<qint64> sinir = o ? o->enCokGun : std::nullopt;
    // With five school days, a limit of 3 selects index 3, "En çok 3 gün". A stored limit of 7 is
    // outside the list and shows index 0, but gun keeps 7 until the user picks an entry.
    gunKutusu->setCurrentIndex(sinir && *sinir >= 1 && *sinir <= gunSayisi ? int(*sinir) : 0);
    auto gun = secimiTut<std::optional<qint64>>(gunKutusu, sinir, [](const QVariant &v) {
        return v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    });
    const QList<MetinFormu::Alan> alanlar{
        {QStringLiteral("Ad soyad"), o ? o->ad : QString(), true},
        {QStringLiteral("Kısa ad (çizelgede görünür; boşsa baş harfler)"), o ? o->kisa : QString(), false}};
    const QString baslik = o ? QStringLiteral("Öğretmeni düzenle") : QStringLiteral("Öğretmen ekle");
    const auto metinler = co_await form(baslik, alanlar, ek);
    if (!baglam || !metinler || metinler->size() < 2)
        co_return;
    sonucuGoster(veri_duzenleme::ogretmenKaydet(belge_, id, metinler->at(0), metinler->at(1), *hesap, *gun));
}

QCoro::Task<> VeriIslemleri::ogretmenUygunlugu(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Ogretmen *o = okul().ogretmenler.bul(id);
    if (!o)
        co_return;
    UygunlukGirdisi g;
    g.baslik = o->ad;
    g.aciklama = QStringLiteral("Hücreye tıklayın: uygun → kapalı (×, hiçbir şey konmaz) → yalnız göreve açık (ör. koordinatörlük "
                                "günü; ders konmaz). Gün ya da saat başlığına tıklamak bütün satırı ya da sütunu değiştirir.");
    g.gunler = okul().gunler;
    // The hour count is worked out from the whole school, where a section's grid follows its
    // single bell set.
    g.saatSayisi = cizelge_satirlari::saatSayisi(okul());
    g.kapali = o->kapali;
    g.yalnizGorev = o->yalnizGorev;
    // Turns on the third cell state, open for duties only, which the section's grid leaves unset.
    g.gorevAcik = true;
    const Mesgul m(mesgul_);
    const std::optional<UygunlukSonucu> sonuc = co_await UygunlukPenceresi::goster(baglam_, g);
    if (!baglam || !sonuc)
        co_return;
    Ogretmen *ogretmen = okul().ogretmenler.bul(id);
    // The dialog returns two sets, closed hours and duty-only hours. A difference in either writes
    // both and is reported once.
    if (ogretmen && (ogretmen->kapali != sonuc->kapali || ogretmen->yalnizGorev != sonuc->gorev)) {
        ogretmen->kapali = sonuc->kapali;
        ogretmen->yalnizGorev = sonuc->gorev;
        degisti_();
    }
}

QCoro::Task<> VeriIslemleri::hesaplardanEkle()
{
    const QPointer<QWidget> baglam(baglam_);
    // The window is offered only the candidates picked from hesaplar_, so an empty result means
    // there is nothing to choose and no window opens.
    const QList<Hesap> adaylar = veri_duzenleme::hesapAdaylari(okul(), hesaplar_);
    if (adaylar.isEmpty()) {
        ortak::bildir(baglam_, QStringLiteral("Bütün hesaplar zaten öğretmen listesinde."));
        co_return;
    }
    // Tests room for one teacher only, because how many accounts will be picked is not known until
    // the window closes. The whole choice then goes to veri_duzenleme::hesaplardanEkle in one call
    // and gives one result.
    if (reddet(veri_duzenleme::yerVarMi(okul().ogretmenler.size(), 1, belge_sinirlari::ogretmen, QStringLiteral("öğretmen"))))
        co_return;
    const Mesgul m(mesgul_);
    const std::optional<QList<Hesap>> secilen = co_await HesapSecimPenceresi::goster(baglam_, adaylar);
    if (!baglam || !secilen)
        co_return;
    sonucuGoster(veri_duzenleme::hesaplardanEkle(belge_, *secilen));
}

QCoro::Task<> VeriIslemleri::ogretmenSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Ogretmen *o = okul().ogretmenler.bul(id);
    if (!o)
        co_return;
    const QString baslik = tirnakli(o->ad) + QStringLiteral(" silinsin mi?");
    // The lessons survive the teacher, so the question says they are left without one instead of
    // naming a number to be deleted.
    const bool evet = co_await onayla(baslik, QStringLiteral("Öğretmen derslerinden çıkarılır; dersler öğretmensiz kalır."));
    if (!evet || !baglam)
        co_return;
    duzenleme::ogretmenSil(belge_, id);
    degisti_();
}

// ---- rooms and buildings

QCoro::Task<> VeriIslemleri::binaEkle()
{
    const QPointer<QWidget> baglam(baglam_);
    if (reddet(veri_duzenleme::yerVarMi(okul().binalar.size(), 1, belge_sinirlari::bina, QStringLiteral("bina"))))
        co_return;
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Bina adı (ör. Makina, Elektrik-Elektronik)"), QString(), true}};
    const auto metinler = co_await form(QStringLiteral("Bina ekle"), alanlar);
    if (!baglam || !metinler || metinler->isEmpty())
        co_return;
    sonucuGoster(veri_duzenleme::binaEkle(belge_, metinler->at(0)));
}

QCoro::Task<> VeriIslemleri::binaSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Bina *b = okul().binalar.bul(id);
    if (!b)
        co_return;
    const QString baslik = tirnakli(b->ad) + QStringLiteral(" binası silinsin mi?");
    const bool evet = co_await onayla(baslik, QStringLiteral("Derslikleri silinmez, yalnız binasız kalır."));
    if (!evet || !baglam)
        co_return;
    duzenleme::binaSil(belge_, id);
    degisti_();
}

QCoro::Task<> VeriIslemleri::derslikDuzenle(std::optional<QString> id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Derslik *d = id ? okul().derslikler.bul(*id) : nullptr;
    if (id && !d)
        co_return;
    if (!id && reddet(veri_duzenleme::yerVarMi(okul().derslikler.size(), 1, belge_sinirlari::derslik, QStringLiteral("derslik"))))
        co_return;
    QWidget *ek = nullptr;
    // A building id that is no longer in the document counts as no building here, so the form
    // starts from "— Bina yok —" in value as well as in display.
    const std::optional<QString> ilk = d && d->bina && okul().binalar.contains(*d->bina) ? d->bina : std::nullopt;
    // This starting value lasts only when the document has no buildings and therefore no
    // drop-down. Otherwise it is replaced below by one that starts from ilk: a room pointing to a
    // deleted building is then saved with none, unless the user picks another.
    auto bina = std::make_shared<std::optional<QString>>(d ? d->bina : std::nullopt);
    if (!okul().binalar.empty()) {
        ek = ekAlan();
        QComboBox *kutu = secimKutusu(ek, QStringLiteral("Bina (isteğe bağlı)"));
        kutu->setObjectName(QStringLiteral("bina"));
        kutu->addItem(QStringLiteral("— Bina yok —"));
        for (const auto &[bid, b] : okul().binalar)
            kutu->addItem(b.ad, bid);
        kutu->setCurrentIndex(ilk ? std::max(0, kutu->findData(*ilk)) : 0);
        bina = secimiTut<std::optional<QString>>(kutu, ilk, metinVeyaYok);
    }
    const QList<MetinFormu::Alan> alanlar{{QStringLiteral("Ad (ör. Makina Atölyesi 1, Bilişim Lab 2)"), d ? d->ad : QString(), true}};
    const QString baslik = d ? QStringLiteral("Dersliği düzenle") : QStringLiteral("Derslik, atölye ya da laboratuvar ekle");
    const auto metinler = co_await form(baslik, alanlar, ek);
    if (!baglam || !metinler || metinler->isEmpty())
        co_return;
    sonucuGoster(veri_duzenleme::derslikKaydet(belge_, id, metinler->at(0), *bina));
}

QCoro::Task<> VeriIslemleri::derslikSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Derslik *d = okul().derslikler.bul(id);
    if (!d)
        co_return;
    const QString baslik = tirnakli(d->ad) + QStringLiteral(" silinsin mi?");
    const bool evet =
        co_await onayla(baslik, QStringLiteral("Derslik, derslerin seçeneklerinden ve kartların yerinden çıkarılır."));
    if (!evet || !baglam)
        co_return;
    // Reached only after a yes with the widget still alive; degisti_ follows the deletion so that
    // the view is told about the document's new state.
    duzenleme::derslikSil(belge_, id);
    degisti_();
}

// ---- assignments

QCoro::Task<> VeriIslemleri::atamaDuzenle(std::optional<QString> id)
{
    const QPointer<QWidget> baglam(baglam_);
    // An assignment needs a lesson to refer to, so without lessons the user is sent to that
    // section first. This comes before the record lookup and holds for editing too.
    if (okul().dersler.empty()) {
        ortak::bildir(baglam_, QStringLiteral("Önce \"Dersler\" bölümünden ders ekleyin."), true);
        co_return;
    }
    const Atama *atama = id ? okul().atamalar.bul(*id) : nullptr;
    if (id && !atama)
        co_return;
    // Filled by yeniAtamaGruplari from the section filter, so a new assignment can start with the
    // groups of the section being viewed. It stays empty when editing, where the window gets the
    // existing assignment instead.
    QStringList gruplar;
    if (!id && (reddet(veri_duzenleme::atamaYeriVarMi(okul()))
                || reddet(veri_duzenleme::yeniAtamaGruplari(belge_, subeSuzgeci_, gruplar))))
        co_return;
    const Mesgul m(mesgul_);
    const std::optional<Atama> sonuc = co_await AtamaPenceresi::goster(baglam_, okul(), atama, gruplar);
    if (!baglam || !sonuc)
        co_return;
    // The window returns a complete assignment, so adding and editing share this call and no
    // separate id is passed.
    sonucuGoster(veri_duzenleme::atamaKaydet(belge_, *sonuc));
}

QCoro::Task<> VeriIslemleri::atamaSil(QString id)
{
    const QPointer<QWidget> baglam(baglam_);
    const Atama *a = okul().atamalar.bul(id);
    if (!a)
        co_return;
    // Named with its sections and teachers: the same lesson is given to
    // many.
    const QString metin = veri_satirlari::atamaAdi(okul(), *a) + QStringLiteral(" ve çizelgedeki kartları silinir.");
    // The title is general because the text above already names the assignment. That text was
    // built before the wait, so a is not read after it.
    const bool evet = co_await onayla(QStringLiteral("Ders ataması silinsin mi?"), metin);
    if (!evet || !baglam)
        co_return;
    duzenleme::atamaSil(belge_, id);
    degisti_();
}
