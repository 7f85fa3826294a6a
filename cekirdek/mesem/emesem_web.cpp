/*
 * Builds the JavaScript that drives the e-MESEM attendance page and turns the replies into C++
 * values. EmesemBetikSayfasi asks a builder for the script text, runs it through `calistir`, which
 * a subclass supplies, and reads the JSON that comes back. `islev` and `eylem` put the address
 * check and the control lookup in front of a script body, while `EmesemDurum::json` parses the
 * reply to the status script. The scripts share state on the page's `window`: the alert queue
 * `__kvUyarilar`, the page id `__kvSayfa` and the postback counter `__kvSayac`. An action only
 * starts something, so its effect shows in a later `durum()`.
 */
#include "cekirdek/mesem/emesem_web.h"

#include <QCoro/QCoroTimer>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The limit counts UTF-16 units: a text of 1000 units passes whole, one of 1001 loses its last.
QString kisalt(QString metin)
{
    if (metin.size() > emesem_web::enCokMetin)
        metin.truncate(emesem_web::enCokMetin);
    return metin;
}

// A text field; anything else reads as empty.
QString metinAlan(const Json &n, const char *anahtar)
{
    const auto it = n.find(anahtar);
    return it != n.end() && it->is_string() ? kisalt(QString::fromStdString(it->get<std::string>())) : QString();
}

// Any value kept as its text (null as empty).
QString herMetin(const Json &d)
{
    if (d.is_null())
        return {};
    if (d.is_string())
        return kisalt(QString::fromStdString(d.get<std::string>()));
    // Numbers and booleans keep their JSON spelling, so a tab value sent as 2 and one sent as "2"
    // both read as "2".
    return kisalt(QString::fromStdString(d.dump()));
}

// Only a JSON true counts. A missing key, the number 1 and the text "true" all read as false.
bool evet(const Json &n, const char *anahtar)
{
    const auto it = n.find(anahtar);
    return it != n.end() && it->is_boolean() && it->get<bool>();
}

// Takes a JSON integer or a text holding one, so both 5 and " 5 " give 5. Fractions, null, and
// numbers outside the range of int give none.
std::optional<int> tamMi(const Json &d)
{
    if (d.is_number_integer()) {
        // The unsigned case is compared as unsigned: read as a signed 64-bit number, a value above
        // INT64_MAX would turn negative and could pass the range check.
        if (d.is_number_unsigned())
            return d.get<std::uint64_t>() <= std::uint64_t(INT_MAX) ? std::optional<int>(int(d.get<std::uint64_t>()))
                                                                     : std::nullopt;
        const std::int64_t v = d.get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? std::optional<int>(int(v)) : std::nullopt;
    }
    if (d.is_string()) {
        bool tamam = false;
        const int v = QString::fromStdString(d.get<std::string>()).trimmed().toInt(&tamam);
        if (tamam)
            return v;
    }
    return std::nullopt;
}

// [year, month, day] as three whole numbers.
std::optional<QDate> tarihOku(const Json &d)
{
    if (!d.is_array() || d.size() != 3 || !d[0].is_number_integer() || !d[1].is_number_integer()
        || !d[2].is_number_integer())
        return std::nullopt;
    // The clamp comes before the narrowing to int, so an oversized month or day cannot wrap into a
    // believable one. A month of 4294967298 would narrow to 2; clamped it is 99, which isValid()
    // refuses.
    const QDate t(int(std::clamp<std::int64_t>(d[0].get<std::int64_t>(), 0, 9999)),
                  int(std::clamp<std::int64_t>(d[1].get<std::int64_t>(), 0, 99)),
                  int(std::clamp<std::int64_t>(d[2].get<std::int64_t>(), 0, 99)));
    return t.isValid() ? std::optional<QDate>(t) : std::nullopt;
}

// The list under the key, at most `enCokSatir` entries read (the last ones
// when `sondan`).
template <typename F>
void listeOku(const Json &n, const char *anahtar, F oku, bool sondan = false)
{
    const auto it = n.find(anahtar);
    if (it == n.end() || !it->is_array())
        return;
    const std::size_t boy = it->size();
    // With 620 entries, `sondan` reads indexes 120 to 619 and the plain call 0 to 499. Up to 500
    // entries, both read the whole list.
    const std::size_t bas = sondan && boy > std::size_t(emesem_web::enCokSatir) ? boy - emesem_web::enCokSatir : 0;
    const std::size_t son = std::min(boy, bas + std::size_t(emesem_web::enCokSatir));
    for (std::size_t i = bas; i < son; ++i)
        oku((*it)[i]);
}

QString gunAy(const QDate &t)
{
    return QString::number(t.day()) + QLatin1Char('.') + QString::number(t.month());
}

QString tarihDizisi(const QDate &t)
{
    // A JavaScript array literal in the same shape `tarihOku` accepts, with months counted from 1:
    // 5 March 2024 becomes [2024,3,5].
    return QStringLiteral("[%1,%2,%3]").arg(t.year()).arg(t.month()).arg(t.day());
}

// What every program script starts with inside its function: the address
// check (`bos` is returned elsewhere) and the page's control lookup.
QString onek(const QString &kok, const char *bos)
{
    // The address must begin with the root, and an empty root also ends the script, since every
    // address would begin with it. `bos` is pasted in as JavaScript source, such as null or {}.
    // `F` gives null both when `$find` is not there and when it throws, so a body can test one
    // value for a missing control. `satirlar` likewise gives an empty list for a missing grid.
    return QStringLiteral("if (String(location.href).indexOf(") + emesem_web::jsMetni(kok)
           + QStringLiteral(") !== 0 || !kok) return ") + QLatin1String(bos)
           + QStringLiteral(";\n"
                            "var F = function (id) { try { return typeof $find === 'function' ? $find(id) : null; }"
                            " catch (e) { return null; } };\n"
                            "var T = function (el) { return el ? String(el.textContent || '').trim() : ''; };\n"
                            "var satirlar = function (g) { if (!g || typeof g.get_masterTableView !== 'function') return [];"
                            " var mt = g.get_masterTableView(); var it = mt ? mt.get_dataItems() : [];"
                            " var s = []; for (var i = 0; i < it.length; i++) { var e = it[i].get_element();"
                            " if (e) s.push(e); } return s; };\n");
}

// A function body made into a script that yields its value.
QString islev(const QString &kok, const char *bos, const QString &govde)
{
    // `kok` must be declared before the prefix, which reads it. The body needs its own `return`,
    // because the value of the script is what this function returns; being a function, it also
    // keeps its variables out of the page's globals.
    return QStringLiteral("(function () { var kok = ") + emesem_web::jsMetni(kok) + QStringLiteral(";\n")
           + onek(kok, bos) + govde + QStringLiteral("\n})()");
}

// Expects `w` to be the window in the surrounding script. An existing queue is kept, so a second
// run loses no alerts, and the oldest goes once there are more than 50.
const char *const uyariKurulumu =
    "w.__kvUyarilar = w.__kvUyarilar || [];\n"
    "w.alert = function (m) { w.__kvUyarilar.push(String(m)); if (w.__kvUyarilar.length > 50) w.__kvUyarilar.shift(); };\n";

} // namespace

EmesemDurum EmesemDurum::json(const Json &d)
{
    EmesemDurum s;
    if (!d.is_object())
        return s;
    s.sayfa = evet(d, "sayfa");
    s.adres = metinAlan(d, "adres");
    s.mesgul = evet(d, "mesgul");
    const auto hazir = d.find("hazir");
    // Only an explicit false means not ready; a missing or non-boolean field leaves the page
    // counted as loaded.
    s.hazir = !(hazir != d.end() && hazir->is_boolean() && !hazir->get<bool>());
    if (const auto it = d.find("sayfaKimligi"); it != d.end())
        s.sayfaKimligi = herMetin(*it);
    // A counter beyond INT64_MAX is held at that maximum instead of turning negative, because
    // `degisti` compares counters by size.
    if (const auto it = d.find("sayac"); it != d.end() && it->is_number_integer())
        s.sayac = it->is_number_unsigned() ? qint64(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT64_MAX))
                                           : qint64(it->get<std::int64_t>());
    // Null leaves the field unset, so no failure stays distinct from a failure with an empty
    // message.
    if (const auto it = d.find("istekHatasi"); it != d.end() && it->is_string())
        s.istekHatasi = metinAlan(d, "istekHatasi");
    s.donem = metinAlan(d, "donem");
    if (const auto it = d.find("sekme"); it != d.end())
        s.sekme = herMetin(*it);
    s.baslik = metinAlan(d, "baslik");
    // Entries that are no valid date are dropped, so the list may be shorter than what the page
    // sent.
    listeOku(d, "takvim", [&](const Json &e) {
        if (const std::optional<QDate> t = tarihOku(e))
            s.takvim.append(*t);
    });
    if (const auto it = d.find("takvimAy"); it != d.end()) {
        if (const std::optional<QDate> t = tarihOku(*it))
            s.takvimAy = QDate(t->year(), t->month(), 1);
    }
    // Empty names are kept too: a position in this list is the row index that `sinifSecBetigi`
    // takes, and dropping one would shift all later classes.
    listeOku(d, "siniflar", [&](const Json &e) { s.siniflar.append(herMetin(e)); });
    listeOku(d, "satirlar", [&](const Json &e) {
        if (!e.is_object())
            return;
        EmesemSatiri r;
        if (const auto no = e.find("no"); no != e.end())
            r.no = herMetin(*no).trimmed();
        // An absent or unreadable value becomes -1, and the row stays in the list. The status
        // script sends null when a row has no usable list control.
        if (const auto deger = e.find("deger"); deger != e.end())
            r.deger = tamMi(*deger).value_or(-1);
        s.satirlar.append(r);
    });
    s.kaydet = evet(d, "kaydet");
    s.kaydetEtkin = s.kaydet && evet(d, "kaydetEtkin");
    s.ok = metinAlan(d, "ok");
    s.hata = metinAlan(d, "hata");
    // Warnings are read from the end of the list and then cut to the newest three.
    listeOku(d, "uyarilar", [&](const Json &e) { s.uyarilar.append(herMetin(e)); }, true);
    while (s.uyarilar.size() > 3)
        s.uyarilar.removeFirst();
    return s;
}

// Splits a heading such as "9/A (Gece) (5.3.2024)" into the class "9/A (Gece)" and the date 5
// March 2024. The pattern is anchored at the end, so only the last bracket can be the date and
// earlier ones stay in the name. Without a date the whole trimmed heading is the class; a blank
// heading gives none.
std::optional<EmesemSecim> EmesemDurum::secim() const
{
    static const QRegularExpression desen(
        QStringLiteral("^(.*?)\\s*\\(([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})\\)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = desen.match(baslik);
    if (m.hasMatch()) {
        EmesemSecim s{m.captured(1).trimmed(), std::nullopt};
        // The heading has day, month, year, while QDate takes year, month, day. An impossible day
        // such as 31.2.2024 still yields the class, only without a date.
        const QDate t(m.captured(4).toInt(), m.captured(3).toInt(), m.captured(2).toInt());
        if (t.isValid())
            s.tarih = t;
        return s;
    }
    const QString kirpik = baslik.trimmed();
    if (kirpik.isEmpty())
        return std::nullopt;
    return EmesemSecim{kirpik, std::nullopt};
}

// Parts that do not apply are left out, while the calendar, student count, save button and request
// count are always present. An idle page with no heading may read "takvim 4.3, 5.3 · 12 öğrenci ·
// Kaydet açık · istek sayısı 3".
QString EmesemDurum::ozet() const
{
    QStringList p;
    if (!sayfa)
        p << QStringLiteral("devamsızlık ekranı yok");
    if (!baslik.isEmpty())
        p << QStringLiteral("başlık \"") + baslik + QLatin1Char('"');
    QStringList gunler;
    for (const QDate &t : takvim)
        gunler << gunAy(t);
    p << QStringLiteral("takvim ") + (gunler.isEmpty() ? QStringLiteral("boş") : gunler.join(QStringLiteral(", ")));
    p << QString::number(satirlar.size()) + QStringLiteral(" öğrenci");
    p << (kaydet && kaydetEtkin ? QStringLiteral("Kaydet açık")
                                : kaydet ? QStringLiteral("Kaydet kapalı") : QStringLiteral("Kaydet yok"));
    if (mesgul)
        p << QStringLiteral("istek sürüyor");
    p << QStringLiteral("istek sayısı ") + QString::number(sayac);
    if (!uyarilar.isEmpty())
        p << QStringLiteral("e-MESEM uyarısı: ") + uyarilar.last();
    return p.join(QStringLiteral(" · "));
}

// Both tests are needed. A new document starts counting at 0 again, so going from 5 to 0 is caught
// only by the page id, while a partial postback keeps the id and raises the counter. A snapshot
// without an id differs from one that has it.
bool EmesemDurum::degisti(const EmesemDurum &onceki) const
{
    return sayfaKimligi != onceki.sayfaKimligi || sayac > onceki.sayac;
}

namespace emesem_web {

QString jsMetni(const QString &metin)
{
    QString s;
    s.reserve(metin.size() + 2);
    s += QLatin1Char('"');
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            s += QLatin1Char('\\');
            s += c;
        } else if (u >= 0x20 && u < 0x7f && u != u'<' && u != u'>') {
            s += c;
        } else {
            s += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        }
    }
    s += QLatin1Char('"');
    return s;
}

// Runs the expression in the click handler of a temporary element. `click()` calls the handler
// before it returns, so `s` is filled by the time the last line reads it. `ifade` is inserted as
// source inside brackets and must therefore be a single expression, not statements. An exception
// does not leave the script but comes back as a text starting with "hata: ".
QString olayIcindeBetigi(const QString &ifade, const QString &kok)
{
    return islev(kok, "null",
                 QStringLiteral("var s = { v: null, h: null };\n"
                                "var d = document.createElement('span');\n"
                                "d.addEventListener('click', function () { try { s.v = (") + ifade
                     + QStringLiteral(
                         "); } catch (e) { s.h = (e && e.message) ? String(e.message) : String(e); } });\n"
                         "document.body.appendChild(d); d.click(); d.remove();\n"
                         "return s.h !== null ? 'hata: ' + s.h : s.v;"));
}

// `sira` counts from 0 in the order of the status script's class list. An index without a row
// gives false. The row's cell is clicked directly, so this body needs no temporary element around
// it.
QString sinifSecBetigi(int sira, const QString &kok)
{
    return islev(kok, "false",
                 QStringLiteral("var r = satirlar(F('rgSinifList'))[") + QString::number(sira)
                     + QStringLiteral("];\nif (!r) return false;\n(r.cells[1] || r).click();\nreturn true;"));
}

// Finds the first row whose first cell equals the number, then the list control in it by the end
// of its id, since the part before differs by row. The code is passed as text because the
// control's value is compared as text. "tamam" comes only after the value has been read back;
// otherwise the reply names the step that failed, or is null when the address check stops the
// script.
QString degerSecBetigi(const QString &numara, int kod, const QString &kok)
{
    const QString deger = jsMetni(QString::number(kod));
    return islev(kok, "null",
                 QStringLiteral("var rs = satirlar(F('rgOgrenciListesiDevamsizlik')); var r = null;\n"
                                "for (var i = 0; i < rs.length; i++) { if (T(rs[i].cells[0]) === ")
                     + jsMetni(numara)
                     + QStringLiteral(") { r = rs[i]; break; } }\n"
                                      "if (!r) return ") + jsMetni(QStringLiteral("satır yok"))
                     + QStringLiteral(";\nvar e = r.querySelector('[id$=\"cmbDevamsizlik\"]'); var c = e ? F(e.id) : null;\n"
                                      "if (!c) return ") + jsMetni(QStringLiteral("liste yok"))
                     + QStringLiteral(";\nvar o = c.findItemByValue(") + deger + QStringLiteral(");\nif (!o) return ")
                     + jsMetni(QStringLiteral("değer yok")) + QStringLiteral(";\no.select();\nreturn String(c.get_value()) === ")
                     + deger + QStringLiteral(" ? 'tamam' : ") + jsMetni(QStringLiteral("seçilemedi")) + QLatin1Char(';'));
}

// Each action below is an expression run inside a click event.
namespace {

// Wraps statements in a function call, which makes them the single expression `olayIcindeBetigi`
// needs. The inner prefix reads the `kok` that `islev` declares outside it.
QString eylem(const QString &kok, const QString &govde)
{
    return olayIcindeBetigi(QStringLiteral("(function () {\n") + onek(kok, "null") + govde + QStringLiteral("\n})()"),
                            kok);
}

} // namespace

// The period is looked up by its shown text, the tab below by its value. The status script reports
// them the same way, so a snapshot can be compared directly with what was requested.
QString donemSecBetigi(const QString &donem, const QString &kok)
{
    return eylem(kok, QStringLiteral("var c = F('cmbDonem'); var o = c ? c.findItemByText(") + jsMetni(donem)
                          + QStringLiteral(") : null;\nif (!o) return false;\no.select();\nreturn true;"));
}

QString sekmeSecBetigi(const QString &deger, const QString &kok)
{
    return eylem(kok, QStringLiteral("var t = F('rdTabSecenek'); var x = t ? t.findTabByValue(") + jsMetni(deger)
                          + QStringLiteral(") : null;\nif (!x) return false;\nx.select();\nreturn true;"));
}

// There is no null check on the calendar: if it is missing, the call throws, and the click wrapper
// turns that into a "hata: " reply.
QString ayaGitBetigi(const QDate &tarih, const QString &kok)
{
    return eylem(kok, QStringLiteral("F('dtTarih').navigateToDate(") + tarihDizisi(tarih) + QStringLiteral(");\nreturn true;"));
}

QString gunSecBetigi(const QDate &tarih, const QString &kok)
{
    return eylem(kok, QStringLiteral("F('dtTarih').selectDate(") + tarihDizisi(tarih)
                          + QStringLiteral(", false);\nreturn true;"));
}

// Returns how many days were selected before, and leaves the calendar untouched when there were
// none.
QString gunleriBirakBetigi(const QString &kok)
{
    return eylem(kok, QStringLiteral("var k = F('dtTarih'); var s = k.get_selectedDates() || [];\n"
                                     "if (s.length) k.unselectDates(s);\nreturn s.length;"));
}

// The control object is preferred, with the plain element as fallback. True means only that a
// click was made; whether saving worked shows in the `ok`, `hata` and `sayac` fields of a later
// status.
QString kaydetBetigi(const QString &kok)
{
    return eylem(kok, QStringLiteral("var c = F('wucPageHeader1_btnToolSave');"
                                     " var e = document.getElementById('wucPageHeader1_btnToolSave');\n"
                                     "if (c && typeof c.click === 'function') c.click(); else if (e) e.click(); else return false;\n"
                                     "return true;"));
}

// The first read in a document sets up what later reads rely on. The random page id lives on
// `window` and vanishes with the document, which is how `degisti` notices a reload. The request
// handlers are added only while `__kvSayac` is undefined; added at each read, they would count one
// postback several times. `set_errorHandled(true)` keeps the ASP.NET client library from throwing
// the request error again after it has been recorded.
QString durumBetigi(const QString &kok)
{
    // `sayfa` needs the class grid, the student grid and the calendar together, so a half-built
    // screen does not count. A save control without `get_enabled` is taken as enabled, and a plain
    // element is judged by its `disabled` property. Grid rows are cut to 500 here already, the
    // same number as `enCokSatir`. An exception gives a reply with `sayfa` false instead of no
    // result.
    return islev(
        kok, "{}",
        QStringLiteral(
            "try {\n"
            "var w = window;\n"
            "if (w.__kvSayfa === undefined) { w.__kvSayfa = String(Math.random()).replace(/^0\\./, '').replace(/[^0-9]/g, '');\n")
            + QLatin1String(uyariKurulumu)
            + QStringLiteral(
                "}\n"
                "var prm = (w.Sys && Sys.WebForms && Sys.WebForms.PageRequestManager) ? Sys.WebForms.PageRequestManager.getInstance() : null;\n"
                "if (prm && w.__kvSayac === undefined) { w.__kvSayac = 0; w.__kvHata = null;\n"
                " prm.add_beginRequest(function () { w.__kvHata = null; });\n"
                " prm.add_endRequest(function (s, a) { var e = a && a.get_error ? a.get_error() : null;\n"
                "  if (e) { w.__kvHata = e.message ? String(e.message) : String(e); a.set_errorHandled(true); }\n"
                "  w.__kvSayac = (w.__kvSayac || 0) + 1; }); }\n"
                "var sg = F('rgSinifList'), og = F('rgOgrenciListesiDevamsizlik'), tk = F('dtTarih');\n"
                "var ts = F('rdTabSecenek'), dn = F('cmbDonem');\n"
                "var sn = satirlar(sg).slice(0, 500).map(function (r) { return T(r.cells[2]); });\n"
                "var st = satirlar(og).slice(0, 500).map(function (r) { var e = r.querySelector('[id$=\"cmbDevamsizlik\"]');\n"
                " var c = e ? F(e.id) : null; return { no: T(r.cells[0]), deger: c && typeof c.get_value === 'function' ? c.get_value() : null }; });\n"
                "var tab = ts && typeof ts.get_selectedTab === 'function' ? ts.get_selectedTab() : null;\n"
                "var kc = F('wucPageHeader1_btnToolSave'), ke = document.getElementById('wucPageHeader1_btnToolSave');\n"
                "var ket = kc ? (typeof kc.get_enabled === 'function' ? !!kc.get_enabled() : true) : (ke ? !ke.disabled : false);\n"
                "var bild = function (id) { var n = F(id); return n && typeof n.get_text === 'function' ? String(n.get_text() || '').trim() : ''; };\n"
                "var u = w.__kvUyarilar || [];\n"
                "return { adres: String(location.href), sayfa: !!(sg && og && tk), sayfaKimligi: w.__kvSayfa,\n"
                " mesgul: !!(prm && prm.get_isInAsyncPostBack()), hazir: document.readyState === 'complete',\n"
                " sayac: w.__kvSayac || 0, istekHatasi: w.__kvHata == null ? null : String(w.__kvHata),\n"
                " donem: dn && typeof dn.get_text === 'function' ? String(dn.get_text()) : '',\n"
                " sekme: tab && typeof tab.get_value === 'function' ? String(tab.get_value()) : '',\n"
                " baslik: T(document.getElementById('lblSinif')),\n"
                " takvim: tk && typeof tk.get_selectedDates === 'function' ? tk.get_selectedDates() : [],\n"
                " takvimAy: tk && typeof tk.get_focusedDate === 'function' ? tk.get_focusedDate() : null,\n"
                " siniflar: sn, satirlar: st, kaydet: !!(kc || ke), kaydetEtkin: !!(kc || ke) && ket,\n"
                " ok: bild('wucPageAlert1_NotificationOk'), hata: bild('wucPageAlert1_NotificationError'),\n"
                " uyarilar: u.slice(-3) };\n"
                "} catch (e) { return { sayfa: false, betikHatasi: String(e) }; }"));
}

// Performs one step per run and reports which: "menu" when the attendance entry was clicked,
// "acildi" when a closed branch was expanded, "kurum" when the higher entry was clicked, "yok"
// when nothing fitted, with up to 15 entries it saw. The caller runs it again after a pause, as
// the menu may have changed by then.
QString menuBetigi(const QString &kok)
{
    // `bul` tries the value over all nodes before it falls back to the text. Closed parents are
    // expanded before the entry is clicked. Only branches still closed count in `acilan`, so a run
    // after the expansion moves on to the next choice instead of reporting "acildi" for ever.
    return islev(
        kok, "null",
        QStringLiteral("var a = F('wucPageMenu1_rtSideMenu');\n"
                       "if (typeof $find !== 'function' || !a || typeof a.get_allNodes !== 'function') return { durum: 'yok', gorulen: ")
            + jsMetni(QStringLiteral("sol menü yok"))
            + QStringLiteral(
                " };\n"
                "var n = a.get_allNodes() || [];\n"
                "var yazi = function (x) { return String(x.get_text() || '').replace(/\\s+/g, ' ').trim(); };\n"
                "var tikla = function (x) { var e = (x.get_textElement && x.get_textElement()) || x.get_element(); e.click(); };\n"
                "var bul = function (deger, metin) { for (var i = 0; i < n.length; i++) if (n[i].get_value() === deger) return n[i];\n"
                " for (var j = 0; j < n.length; j++) if (yazi(n[j]) === metin) return n[j]; return null; };\n"
                "var h = bul('KRM07035', ")
            + jsMetni(QStringLiteral("Sınıf Devamsızlık Girişi"))
            + QStringLiteral(
                ");\n"
                "if (h) { var p = h.get_parent();\n"
                " while (p && typeof p.expand === 'function') { if (!p.get_expanded()) p.expand(); p = p.get_parent ? p.get_parent() : null; }\n"
                " tikla(h); return { durum: 'menu' }; }\n"
                "var acilan = 0;\n"
                "for (var k = 0; k < n.length; k++) { if ((n[k].get_value() === 'KRM07000' || yazi(n[k]) === ")
            + jsMetni(QStringLiteral("Öğrenci İşlemleri"))
            + QStringLiteral(
                ") && !n[k].get_expanded()) { n[k].expand(); acilan++; } }\n"
                "if (acilan) return { durum: 'acildi' };\n"
                "var kr = bul('KRM', ")
            + jsMetni(QStringLiteral("Kurum İşlemleri"))
            + QStringLiteral(
                ");\n"
                "if (kr) { tikla(kr); return { durum: 'kurum' }; }\n"
                "var g = n.slice(0, 15).map(function (x) { return yazi(x) + ' (' + x.get_value() + ')'; });\n"
                "return { durum: 'yok', gorulen: g.length ? g.join(', ') : ")
            + jsMetni(QStringLiteral("menü boş")) + QStringLiteral(" };"));
}

// Confirmations are answered with no and their question joins the warnings, so it shows up in the
// status. Assignments to `onbeforeunload` are swallowed by an empty setter; the try covers a
// property that cannot be redefined. The capturing listener stops `beforeunload` listeners
// registered after it, which is why this has to run before the page's own scripts.
QString belgeBaslangicBetigi(const QString &kok)
{
    return QStringLiteral("(function () { var kok = ") + jsMetni(kok)
           + QStringLiteral(";\nif (!kok || String(location.href).indexOf(kok) !== 0) return;\nvar w = window;\nw.__kvUyarilar = [];\n")
           + QLatin1String(uyariKurulumu)
           + QStringLiteral("w.confirm = function (m) { w.__kvUyarilar.push(") + jsMetni(QStringLiteral("Onay sorusu (hayır dendi): "))
           + QStringLiteral(
               " + String(m)); return false; };\n"
               "try { Object.defineProperty(w, 'onbeforeunload', { get: function () { return null; }, set: function () {},"
               " configurable: false }); } catch (e) {}\n"
               "w.addEventListener('beforeunload', function (e) { e.stopImmediatePropagation(); }, true);\n"
               "})();");
}

std::optional<QString> korumaliAlanEngeli(bool kokKullanici, const QByteArray &sandboxKapali,
                                          const QByteArray &chromiumBayraklari, const QStringList &argumanlar)
{
    // Any non-empty value of the variable counts as switched off; its content is not looked at.
    if (!kokKullanici || !sandboxKapali.isEmpty())
        return std::nullopt;
    const QString bayrak = QStringLiteral("--no-sandbox");
    // The flag must stand as a whole word: "--a --no-sandbox" matches, "--no-sandbox=1" does not.
    if (QString::fromLocal8Bit(chromiumBayraklari).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(bayrak)
        || argumanlar.contains(bayrak))
        return std::nullopt;
    return QStringLiteral("tarayıcı, yönetici (root) hesabında korumalı alanı kapatılmadan çalışmaz. Programı kendi "
                          "kullanıcı hesabınızla açın.");
}

} // namespace emesem_web

EmesemSaati EmesemSaati::gercek()
{
    // Shared, because std::function copies its callable and all copies must measure from the same
    // start. Only differences between two readings mean anything.
    auto saat = std::make_shared<QElapsedTimer>();
    saat->start();
    return {[](std::chrono::milliseconds sure) { return QCoro::sleepFor(sure); }, [saat] { return saat->elapsed(); }};
}

// The address comes as a function, not a text, because the page moves on and `durum` needs the
// current one at each call.
EmesemBetikSayfasi::EmesemBetikSayfasi(std::function<QString()> adres, EmesemSaati saat, QString kok)
    : adres_(std::move(adres)), saat_(std::move(saat)), kok_(std::move(kok))
{
}

// The text is taken by value: a reference could outlive its argument while the coroutine is
// suspended.
QCoro::Task<std::optional<Json>> EmesemBetikSayfasi::olayla(QString ifade)
{
    const QString betik = emesem_web::olayIcindeBetigi(ifade, kok_);
    co_return co_await calistir(betik);
}

QCoro::Task<EmesemDurum> EmesemBetikSayfasi::durum()
{
    EmesemDurum bos;
    bos.adres = adres_();
    // Outside e-MESEM no script is run, and the snapshot carries nothing but the address.
    if (!emesem::emesemSayfasiMi(bos.adres, kok_))
        co_return bos;
    const std::optional<Json> sonuc = co_await calistir(emesem_web::durumBetigi(kok_));
    if (!sonuc) {
        // Read after the run, since the subclass sets the flag while running the script. It tells
        // a page that did not answer in time from a script that failed or gave nothing.
        bos.yanitsiz = yanitsiz_;
        co_return bos;
    }
    co_return EmesemDurum::json(*sonuc);
}

// Repeats the menu script until it reports a click or the time is up. None means the entry was
// clicked, not that the screen has opened. Otherwise the last seen menu text is returned, or the
// initial message if no run supplied one.
QCoro::Task<std::optional<QString>> EmesemBetikSayfasi::devamsizlikEkraninaGit()
{
    const qint64 bas = saat_.simdiMs();
    QString gorulen = QStringLiteral("menü okunamadı");
    int acma = 0;
    do {
        const std::optional<Json> sonuc = co_await calistir(emesem_web::menuBetigi(kok_));
        QString durum;
        if (sonuc && sonuc->is_object()) {
            if (const auto it = sonuc->find("durum"); it != sonuc->end() && it->is_string())
                durum = QString::fromStdString(it->get<std::string>());
            if (const auto it = sonuc->find("gorulen"); it != sonuc->end() && it->is_string())
                gorulen = kisalt(QString::fromStdString(it->get<std::string>()));
        } else if (!sonuc && yanitsiz_) {
            gorulen = QStringLiteral("e-MESEM sayfası cevap vermiyor");
        }
        if (durum == QLatin1String("menu"))
            co_return std::nullopt;
        if (durum == QLatin1String("kurum") || durum == QLatin1String("acildi")) {
            // Four openings are each given three seconds to take effect; a fifth ends the search
            // without waiting, so a menu that keeps closing cannot use up the whole time.
            if (++acma > 4)
                break;
            co_await saat_.bekle(std::chrono::milliseconds(3000));
        } else {
            co_await saat_.bekle(std::chrono::milliseconds(1000));
        }
    } while (saat_.simdiMs() - bas < menuSiniri.count());
    co_return gorulen;
}

QCoro::Task<> EmesemBetikSayfasi::donemSec(QString donem)
{
    co_await calistir(emesem_web::donemSecBetigi(donem, kok_));
}

QCoro::Task<> EmesemBetikSayfasi::sekmeSec(QString deger)
{
    co_await calistir(emesem_web::sekmeSecBetigi(deger, kok_));
}

QCoro::Task<> EmesemBetikSayfasi::sinifSec(int sira)
{
    co_await calistir(emesem_web::sinifSecBetigi(sira, kok_));
}

QCoro::Task<> EmesemBetikSayfasi::ayaGit(QDate tarih)
{
    co_await calistir(emesem_web::ayaGitBetigi(tarih, kok_));
}

QCoro::Task<> EmesemBetikSayfasi::gunSec(QDate tarih)
{
    co_await calistir(emesem_web::gunSecBetigi(tarih, kok_));
}

QCoro::Task<> EmesemBetikSayfasi::gunleriBirak()
{
    co_await calistir(emesem_web::gunleriBirakBetigi(kok_));
}

QCoro::Task<> EmesemBetikSayfasi::kaydet()
{
    co_await calistir(emesem_web::kaydetBetigi(kok_));
}

QCoro::Task<std::optional<QString>> EmesemBetikSayfasi::degerSec(QString numara, int kod)
{
    const std::optional<Json> sonuc = co_await calistir(emesem_web::degerSecBetigi(numara, kod, kok_));
    // Null is what the script gives when its address check fails, so it is treated like no result
    // at all.
    if (!sonuc || sonuc->is_null())
        co_return QStringLiteral("betik çalışmadı");
    const QString metin = herMetin(*sonuc);
    if (metin == QLatin1String("tamam"))
        co_return std::nullopt;
    // The reason in the script's own words, such as "satır yok", or the "hata: " text, cut to the
    // usual length.
    co_return metin;
}
