/*
 * Computes the texts and requests of the MESEM day screen and holds the editable state of one
 * attendance sheet. The mesem_gunu functions are stateless and turn a day or a lesson into what is
 * shown. MesemYoklamaDurumu keeps the loaded sheet beside a working list of absent ids:
 * yuklemeBasladi hands out a tap number, al merges the answer with the taps made after it, and
 * degistir edits the list. Both recompute the unsaved flag that the save button reads. The request
 * bodies and most sheet texts dereference the loaded sheet, so they may be called only after al
 * has run.
 */
#include "cekirdek/mesem/mesem_yoklama_durumu.h"

#include "cekirdek/ortak/api.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace {

// A fixed locale keeps day and month names Turkish whatever the system language is.
QLocale turkce()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

// The leading FF makes both colours opaque. Amber serves the partly taken and the pending state
// alike, so text and symbol tell those two apart.
constexpr QRgb yesil = 0xFF2F8F5B;
constexpr QRgb kehribar = 0xFFC9851A;

} // namespace

namespace mesem_gunu {

QString yol(const QDateTime &gun)
{
    return QStringLiteral("/v1/mesem/gun?tarih=") + api::kodla(mesem_modeli::gunMetni(gun));
}

std::optional<QString> uyari(const MesemGunu &g)
{
    // The order matters: a holiday is named before the weekday is judged, and the hint to fill in
    // the programme is left for a MESEM day that has no lessons.
    if (g.tatil)
        return QStringLiteral("Tatil: ") + *g.tatil + QStringLiteral(". Bu gün MESEM dersi listelenmez.");
    if (!g.mesemGunu)
        return mesem_modeli::gunAdi(g.gun) + QStringLiteral(" okulun MESEM günlerinden değil.");
    if (g.dersler.isEmpty())
        return QStringLiteral("Bu gün için programda MESEM dersi yok. Programı Program sekmesinden girin.");
    return std::nullopt;
}

QString ozet(const MesemGunu &g, bool *hepsiAlindi)
{
    const int bekleyen = g.bekleyen();
    // The flag is written in both cases when a pointer is given, so the caller need not initialise
    // it.
    if (hepsiAlindi)
        *hepsiAlindi = bekleyen == 0;
    const QString n = QString::number(g.dersler.size());
    if (bekleyen > 0)
        return n + QStringLiteral(" ders, yoklaması bekleyen ") + QString::number(bekleyen);
    return n + QStringLiteral(" ders, hepsinin yoklaması alındı");
}

KartDurumu kartDurumu(const MesemDersi &d)
{
    // Any state other than "alindi" and "kismen" falls through to pending.
    if (d.durum == QLatin1String("alindi")) {
        const int yok = d.yok();
        return {yesil, yok < 1 ? QStringLiteral("Alındı") : QStringLiteral("Alındı · %1 yok").arg(yok),
                KartDurumu::Simge::alindi};
    }
    if (d.durum == QLatin1String("kismen"))
        return {kehribar, QStringLiteral("Kısmen alındı"), KartDurumu::Simge::kismen};
    return {kehribar, QStringLiteral("Bekliyor"), KartDurumu::Simge::bekliyor};
}

QString kartBasligi(const MesemDersi &d)
{
    return d.ders.isEmpty() ? QString::number(d.saat) + QStringLiteral(". ders") : d.ders;
}

QString kartAltBasligi(const MesemDersi &d)
{
    return d.sinifMetni() + QStringLiteral(" · ") + QString::number(d.ogrenci()) + QStringLiteral(" öğrenci");
}

QString tarihMetni(const QDateTime &gun, const QDateTime &bugun)
{
    // Day values stand at 00:00 UTC, so the date is taken in UTC; in local time a zone behind UTC
    // would show the day before.
    const QString metin = turkce().toString(gun.toUTC().date(), QStringLiteral("dd.MM.yyyy dddd"));
    return gun < bugun ? metin : metin + QStringLiteral(" (bugün)");
}

SeciciAraligi seciciAraligi(const QDateTime &gun, const QDateTime &bugun)
{
    const QDate son = bugun.toUTC().date();
    // std::clamp needs its lower bound not to exceed the upper one, which this minimum ensures
    // when today lies before 2024. With today at 5 March 2024 and 30 December 2023 shown, the
    // picker opens on 1 January 2024.
    const QDate ilk = std::min(QDate(2024, 1, 1), son);
    return {ilk, son, std::clamp(gun.toUTC().date(), ilk, son)};
}

} // namespace mesem_gunu

// ---- MesemYoklamaDurumu

MesemYoklamaDurumu::MesemYoklamaDurumu(QString tarih, int saat, QList<MesemSinif> siniflar)
    : tarih_(std::move(tarih)), saat_(saat), siniflar_(std::move(siniflar))
{
}

QString MesemYoklamaDurumu::yol() const
{
    // The classes become a JSON array, dumped as UTF-8 text and then encoded whole, so its quotes
    // and brackets cannot break the query.
    Json liste = Json::array();
    for (const MesemSinif &s : siniflar_)
        liste.push_back(s.toJson());
    // One query component; a blank travels as "+".
    const QString siniflar =
        api::kodla(QString::fromStdString(liste.dump())).replace(QStringLiteral("%20"), QStringLiteral("+"));
    return QStringLiteral("/v1/mesem/yoklama?tarih=") + api::kodla(tarih_) + QStringLiteral("&saat=")
           + QString::number(saat_) + QStringLiteral("&siniflar=") + siniflar;
}

quint64 MesemYoklamaDurumu::yuklemeBasladi(bool sessiz)
{
    if (!sessiz)
        hata_.reset();
    // The tap count serves as the clock: any later tap gets a higher number than the one returned
    // here.
    return dokunus_;
}

void MesemYoklamaDurumu::al(MesemYoklama yoklama, quint64 istekAni)
{
    // The sheet is the service's copy; the taps made after the request left
    // are the user's, and stay on it as unsaved marks.
    QStringList yoklar = yoklama.yoklar;
    for (const YoklamaOgrencisi &o : std::as_const(yoklama.ogrenciler)) {
        const QString &id = o.ogrenci.id;
        // Taps up to the request give way to the answer. With `istekAni` 3, a student last tapped
        // as number 4 keeps the user's mark, while one tapped as number 2 takes the service's
        // value. An untouched student has 0 and always takes it.
        if (sonDokunus_.value(id, 0) <= istekAni)
            continue;
        // `yoklar_` still holds the marks from before the answer here, so it may be replaced only
        // after the loop. Marks of students who are not on the new sheet are not carried over.
        const bool yok = yoklar_.contains(id);
        if (!yok)
            yoklar.removeAll(id);
        else if (!yoklar.contains(id))
            yoklar.append(id);
    }
    yoklar_ = std::move(yoklar);
    yoklama_ = std::move(yoklama);
    // This comes after both assignments because it compares the new list with the new sheet. If
    // the service already has the same marks, nothing is left unsaved.
    degisti_ = !kayitliGibi();
}

void MesemYoklamaDurumu::yuklemeBasarisiz(const QString &metin, bool sessiz)
{
    if (!sessiz || !yoklama_)
        hata_ = metin;
}

bool MesemYoklamaDurumu::silinebilir(const QString &rol) const
{
    // The sheet is tested first, which guards the dereferences after it. Removal also needs the
    // "yonetici" role, an existing record and an editable sheet.
    return yoklama_ && rol == QLatin1String("yonetici") && !yoklama_->hicKayitYok() && yoklama_->duzenlenebilir;
}

void MesemYoklamaDurumu::degistir(const QString &id)
{
    // removeOne reports whether the id was there, so one call both tests and clears; an id that
    // was missing is added.
    if (!yoklar_.removeOne(id))
        yoklar_.append(id);
    // Counting up before storing makes the first tap 1, distinct from the 0 that stands for an
    // untouched student in al.
    sonDokunus_.insert(id, ++dokunus_);
    // The flag is recomputed rather than set, so a second tap that undoes the first leaves the
    // sheet unchanged again.
    degisti_ = !kayitliGibi();
}

bool MesemYoklamaDurumu::kayitliGibi() const
{
    // Before a sheet is loaded the comparison is with an empty list. The conditional yields a
    // temporary, which the reference keeps alive.
    const QStringList &kayitli = yoklama_ ? yoklama_->yoklar : QStringList();
    // Order is ignored, since tapping a student off and on moves the id to the end. Equal sizes
    // plus containment mean equal sets as long as neither list repeats an id.
    return yoklar_.size() == kayitli.size()
           && std::all_of(kayitli.cbegin(), kayitli.cend(), [this](const QString &k) { return yoklar_.contains(k); });
}

MesemYoklamaDurumu::Dugme MesemYoklamaDurumu::kaydetDugmesi() const
{
    // A running write comes first and disables the button, whatever the marks are.
    if (kaydediliyor_)
        return {QStringLiteral("Kaydediliyor…"), false, Dugme::Simge::ilerleme};
    // A sheet that is not fully taken can be saved without any tap, which is how a class with
    // nobody absent gets its record.
    if ((yoklama_ && !yoklama_->alindi()) || degisti_) {
        const QString metin = yoklar_.isEmpty()
                                  ? QStringLiteral("Yoklamayı kaydet (herkes var)")
                                  : QStringLiteral("Yoklamayı kaydet (%1 yok)").arg(yoklar_.size());
        return {metin, true, Dugme::Simge::onay};
    }
    return {QStringLiteral("Yoklama kayıtlı"), false, Dugme::Simge::kayitli};
}

QString MesemYoklamaDurumu::kaydedildiMesaji() const
{
    // The count comes from the working list, so ask for this text while it still holds what was
    // saved.
    return yoklar_.isEmpty() ? QStringLiteral("Yoklama kaydedildi: herkes var.")
                             : QStringLiteral("Yoklama kaydedildi: %1 öğrenci yok.").arg(yoklar_.size());
}

Json MesemYoklamaDurumu::kaydetGovdesi() const
{
    // The whole list of absent students is sent, not just the changes. Date, hour and classes come
    // from the loaded sheet rather than from the constructor's values.
    Json yoklar = Json::array();
    for (const QString &id : yoklar_)
        yoklar.push_back(id.toStdString());
    return Json{{"tarih", yoklama_->tarih.toStdString()},
                {"saat", yoklama_->saat},
                {"siniflar", yoklama_->sinifJson()},
                {"yoklar", yoklar}};
}

Json MesemYoklamaDurumu::silGovdesi() const
{
    return Json{{"tarih", yoklama_->tarih.toStdString()},
                {"saat", yoklama_->saat},
                {"siniflar", yoklama_->sinifJson()},
                {"sil", true}};
}

Json MesemYoklamaDurumu::kayitOzu(const MesemYoklama &yoklama)
{
    // One flag per class in sheet order: if only the first of three has a record, this is [true,
    // false, false].
    Json kayitli = Json::array();
    for (const MesemDersSinifi &s : yoklama.siniflar)
        kayitli.push_back(s.yoklama.has_value());
    QStringList idler = yoklama.yoklar;
    // Sorting a copy makes two sheets with the same absences compare equal even if their ids
    // arrive in different orders.
    idler.sort();
    Json yoklar = Json::array();
    for (const QString &id : std::as_const(idler))
        yoklar.push_back(id.toStdString());
    return Json{{"kayitli", kayitli}, {"yoklar", yoklar}};
}

QString MesemYoklamaDurumu::baslik() const
{
    QStringList adlar;
    for (const MesemDersSinifi &s : yoklama_->siniflar) {
        // A lesson shared by several classes is named once, in the order of the classes. If no
        // class has a name, the title falls back to the hour, such as "4. ders".
        if (!s.ders.isEmpty() && !adlar.contains(s.ders))
            adlar.append(s.ders);
    }
    return adlar.isEmpty() ? QString::number(yoklama_->saat) + QStringLiteral(". ders") : adlar.join(QStringLiteral(" / "));
}

QString MesemYoklamaDurumu::ogretmenler() const
{
    QStringList adlar;
    for (const MesemDersSinifi &s : yoklama_->siniflar) {
        // Absent and empty names are skipped, so the result is an empty text when no teacher is
        // known.
        if (s.ogretmen && !s.ogretmen->isEmpty() && !adlar.contains(*s.ogretmen))
            adlar.append(*s.ogretmen);
    }
    return adlar.join(QStringLiteral(", "));
}

QString MesemYoklamaDurumu::tarihSatiri() const
{
    const QDate t = QDate::fromString(yoklama_->tarih, Qt::ISODate);
    // A date that cannot be parsed is shown as it was received.
    return t.isValid() ? turkce().toString(t, QStringLiteral("d MMMM yyyy, dddd")) : yoklama_->tarih;
}

int MesemYoklamaDurumu::ogrenciSayisi() const
{
    return yoklama_ ? int(yoklama_->ogrenciler.size()) : 0;
}

MesemYoklamaDurumu::Uyari MesemYoklamaDurumu::uyari() const
{
    // Read-only wins over the date, so an uneditable sheet never claims that a past day is being
    // corrected.
    if (!yoklama_->duzenlenebilir)
        return Uyari::saltOkunur;
    // The two days are compared as texts, so they must share one format; any day other than today
    // counts as past.
    return yoklama_->tarih == yoklama_->bugun ? Uyari::bugun : Uyari::gecmis;
}

QString MesemYoklamaDurumu::gecmisMetni() const
{
    const QDate t = QDate::fromString(yoklama_->tarih, Qt::ISODate);
    const QString tarih = t.isValid() ? turkce().toString(t, QStringLiteral("d MMMM yyyy dddd")) : yoklama_->tarih;
    return QStringLiteral("Geçmiş gün düzeltiliyor (") + tarih
           + QStringLiteral("). Düzeltme işlem kayıtlarına yazılır.");
}

bool MesemYoklamaDurumu::eskiKayit() const
{
    return std::any_of(yoklama_->siniflar.cbegin(), yoklama_->siniflar.cend(),
                       [](const MesemDersSinifi &s) { return s.yoklama && !s.programda; });
}

MesemYoklamaDurumu::KayitSatiri MesemYoklamaDurumu::kayitSatiri() const
{
    // The first class with a record supplies the names and times for the whole sheet, even if
    // other classes have records of their own. Finding it also makes the dereference below valid.
    const auto ilk = std::find_if(yoklama_->siniflar.cbegin(), yoklama_->siniflar.cend(),
                                  [](const MesemDersSinifi &s) { return s.yoklama.has_value(); });
    if (ilk == yoklama_->siniflar.cend())
        return {KayitSatiri::Durum::alinmadi, QStringLiteral("Yoklama henüz alınmadı.")};
    const bool tam = yoklama_->alindi();
    const MesemKaydi &k = *ilk->yoklama;
    QStringList parcalar;
    if (!tam)
        parcalar.append(QStringLiteral("Yoklama sınıfların bir kısmında alındı."));
    parcalar.append(QStringLiteral("Kaydeden: ") + k.kaydeden + QStringLiteral(", ")
                    + k.zaman.toLocalTime().toString(QStringLiteral("HH:mm")));
    if (k.duzenleyen) {
        QString d = QStringLiteral("Son düzelten: ") + *k.duzenleyen;
        // The time of the last edit is optional, so the editor can appear without one. Unlike the
        // first save, it is shown with its day.
        if (k.duzenleme)
            d += QStringLiteral(", ") + k.duzenleme->toLocalTime().toString(QStringLiteral("d.MM HH:mm"));
        parcalar.append(d);
    }
    return {tam ? KayitSatiri::Durum::tam : KayitSatiri::Durum::kismi, parcalar.join(QStringLiteral("  ·  "))};
}

QString MesemYoklamaDurumu::grupBasligi(const YoklamaGrubu &g)
{
    // A group without a class gathers the students whose class has changed.
    if (!g.sinif)
        return QStringLiteral("Sınıfı değişen öğrenciler");
    return g.sinif->ders.isEmpty() ? g.sinif->sinif.ad() : g.sinif->sinif.ad() + QStringLiteral(" · ") + g.sinif->ders;
}

QString MesemYoklamaDurumu::grupCipi(const YoklamaGrubu &g, bool *yokVar) const
{
    // Counts against the working list, so the chip follows the taps before they are saved.
    const auto yok = std::count_if(g.ogrenciler.cbegin(), g.ogrenciler.cend(),
                                   [this](const Ogrenci &o) { return yoklar_.contains(o.id); });
    if (yokVar)
        *yokVar = yok > 0;
    QString metin = QString::number(g.ogrenciler.size()) + QStringLiteral(" öğrenci");
    if (yok > 0)
        metin += QStringLiteral(" · %1 yok").arg(yok);
    return metin;
}

QString MesemYoklamaDurumu::ogrenciAltSatiri(const Ogrenci &o, bool sinifDisi)
{
    QStringList parcalar{QStringLiteral("No ") + o.numara};
    // The current class is added only for a student listed outside the class, and only when there
    // is a text for it. A graduate with number 152 in the normal list reads "No 152  •  mezun".
    if (sinifDisi && !o.sinifGosterim().isEmpty())
        parcalar.append(QStringLiteral("şimdi ") + o.sinifGosterim());
    if (o.mezunTarihi)
        parcalar.append(QStringLiteral("mezun"));
    return parcalar.join(QStringLiteral("  •  "));
}
