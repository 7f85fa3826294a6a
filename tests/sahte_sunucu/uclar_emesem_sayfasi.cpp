// A stand-in for the ministry's attendance page, served at the root so that
// the transfer can be tried against it by hand and by the web engine's
// tests: "/" is the start page with the side menu, whose entry loads
// "/Devamsizlik.aspx", the attendance screen. Its controls are found with
// `$find` and answer through the client methods the transfer calls; their
// actions end as partial postbacks after a short delay. Saved values are
// kept in veri()["emesem_sayfa"]["kayitli"] ("sinif|yyyy-MM-dd" -> number
// -> code).
//
// Knobs in veri()["emesem_sayfa"]["ayar"]: "kaydet" ("yok" or "kapali"),
// "hata" (an action whose postback fails: "donem", "sekme", "sinif", "gun",
// "ay", "birak"), "tutmayan" (numbers whose chosen value does not stick),
// "kayitHatasi" (the error notification of a save), "takvim" (dates chosen
// on opening, [[y, m, d], ...]), "ay" (the month shown on opening, [y, m]),
// "uyari" (an alert on opening), "onay" (a confirmation on choosing a
// class), "ayrilma" (a leave-page question), "donuyor" (the attendance
// screen stops answering), "gecikme" (ms of a postback). The classes and
// students are under "siniflar" and "ogrenciler" (class -> numbers).
#include "sahte_ortak.h"

using namespace sahte;

namespace {

// Fills in what a test left out and returns the stored object itself. Both the page and the save
// go through it, so they see the same classes, students, settings and saved codes, whichever
// request comes first.
Json &sayfaVerisi(SahteSunucu &s)
{
    Json &v = s.veri()["emesem_sayfa"];
    if (!v.is_object())
        v = Json::object();
    // The default applies only when the key is missing, so an empty list set by a test stays
    // empty. The spellings differ on purpose of matching: "10 - a" has spaces and a small letter,
    // and the script uses the text as it stands, both as a key of the students and in the key of a
    // save.
    if (!v.contains("siniflar"))
        v["siniflar"] = Json::array({"9-B", "10 - a", "11-A"});
    // Numbers are strings, so "0304" keeps its leading zero, and the script compares them as text.
    // "9-B" has no entry here; choosing it draws an empty student table.
    if (!v.contains("ogrenciler"))
        v["ogrenciler"] = Json{{"10 - a", Json::array({"301", "302", "0304", "305"})}, {"11-A", Json::array({"401"})}};
    // These two are indexed directly later on, so a value of the wrong type is replaced as well,
    // not just a missing one.
    for (const char *n : {"kayitli", "ayar"}) {
        if (!v.contains(n) || !v[n].is_object())
            v[n] = Json::object();
    }
    return v;
}

// Actions go through geriGonder: it sets mesgul, runs the begin handlers and, after the delay,
// applies the change unless the "hata" setting names that action. Mesgul is cleared before the end
// handlers run, so a handler may start the next action; an error that no handler marks as handled
// ends in an alert. ciz then rebuilds the whole area, so table rows and cells held from before a
// postback are stale and have to be looked up again. Choosing a student's code only redraws and
// makes no postback.
const char *const sayfa = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>e-MESEM</title>
<style>body{font-family:sans-serif;font-size:13px} td{border:1px solid #ccc;padding:2px 6px} .kapali{display:none}</style>
</head><body>
<div id="menu"></div><div id="alan"></div>
<script>
(function () {
var D = __DURUM__;
var A = D.ayar || {};
var K = {};
window.$find = function (id) { return Object.prototype.hasOwnProperty.call(K, id) ? K[id] : null; };
var bas = [], son = [], mesgul = false;
var prm = { add_beginRequest: function (f) { bas.push(f); }, add_endRequest: function (f) { son.push(f); },
            get_isInAsyncPostBack: function () { return mesgul; } };
window.Sys = { WebForms: { PageRequestManager: { getInstance: function () { return prm; } } } };
function geriGonder(ad, is) {
  mesgul = true;
  bas.forEach(function (f) { f(prm, {}); });
  setTimeout(function () {
    var hata = A.hata === ad ? { message: 'Sunucu hatası (' + ad + ')' } : null;
    if (!hata) is();
    mesgul = false;
    var ele = false;
    var a = { get_error: function () { return hata; }, set_errorHandled: function (v) { ele = v; } };
    son.forEach(function (f) { f(prm, a); });
    if (hata && !ele) alert(hata.message);
    ciz();
  }, A.gecikme || 80);
}
function el(ad, ozellik, metin) { var e = document.createElement(ad); for (var k in ozellik) e.setAttribute(k, ozellik[k]); if (metin !== undefined) e.textContent = metin; return e; }

// The side menu: children appear once their node is expanded.
var agac = { v: '', t: '', c: [], acik: true, p: null };
function dugum(v, t, ust, hedef) { var n = { v: v, t: t, c: [], acik: false, p: ust, hedef: hedef }; ust.c.push(n); return n; }
var krm = dugum('KRM', 'Kurum   İşlemleri', agac);
var ogr = dugum('KRM07000', ' Öğrenci İşlemleri ', krm);
dugum('KRM07035', 'Sınıf Devamsızlık Girişi', ogr, '/Devamsizlik.aspx');
dugum('KRM07036', 'Not Girişi', ogr);
dugum('GNL', 'Genel', agac);
function sarmala(n) {
  return { get_value: function () { return n.v; }, get_text: function () { return n.t; },
    get_textElement: function () { return n.metinEl; }, get_element: function () { return n.el; },
    get_parent: function () { return n.p === agac ? menu : sarmala(n.p); },
    get_expanded: function () { return n.acik; }, expand: function () { n.acik = true; menuCiz(); },
    get_nodes: function () { return { get_count: function () { return n.c.length; } }; } };
}
var menu = { get_allNodes: function () { var l = []; (function gez(x) { x.c.forEach(function (n) { l.push(sarmala(n)); if (n.acik) gez(n); }); })(agac); return l; } };
K.wucPageMenu1_rtSideMenu = menu;
function menuCiz() {
  var m = document.getElementById('menu'); m.textContent = '';
  (function gez(x, d) { x.c.forEach(function (n) {
    n.el = el('div', { style: 'margin-left:' + d * 12 + 'px' });
    n.metinEl = el('span', {}, n.t);
    n.metinEl.addEventListener('click', function () { if (n.hedef) location.href = n.hedef; else { n.acik = !n.acik; menuCiz(); } });
    n.el.appendChild(n.metinEl); m.appendChild(n.el);
    if (n.acik) gez(n, d + 1);
  }); })(agac, 0);
}
menuCiz();
if (A.uyari) alert(A.uyari);
if (A.ayrilma) {
  window.onbeforeunload = function () { return 'Sayfadan çıkılsın mı?'; };
  window.addEventListener('beforeunload', function (e) { e.preventDefault(); e.returnValue = 'x'; });
}
if (!D.ekran) return;

// The attendance screen.
var bugun = D.bugun;
var donem = '2023 - 2024 I. Dönem', sekme = '0', sinif = -1, secimler = {}, ok = '', hata = '';
var takvim = (A.takvim || []).slice();
var odak = A.ay ? [A.ay[0], A.ay[1], 1] : [bugun[0], bugun[1], 1];
var donemler = ['2023 - 2024 I. Dönem', '2023 - 2024 II. Dönem', '2024 - 2025 I. Dönem', '2024 - 2025 II. Dönem',
                '2025 - 2026 I. Dönem', '2025 - 2026 II. Dönem', '2026 - 2027 I. Dönem', '2026 - 2027 II. Dönem'];
K.cmbDonem = { get_text: function () { return donem; },
  findItemByText: function (t) { return donemler.indexOf(t) < 0 ? null : { select: function () { geriGonder('donem', function () { donem = t; }); } }; } };
K.rdTabSecenek = { get_selectedTab: function () { return { get_value: function () { return sekme; } }; },
  findTabByValue: function (v) { return v !== '0' && v !== '1' ? null : { select: function () { geriGonder('sekme', function () { sekme = v; }); } }; } };
function ayni(a, b) { return a[0] === b[0] && a[1] === b[1] && a[2] === b[2]; }
K.dtTarih = { get_selectedDates: function () { return takvim.map(function (t) { return t.slice(); }); },
  get_focusedDate: function () { return odak.slice(); },
  navigateToDate: function (t) { geriGonder('ay', function () { odak = [t[0], t[1], 1]; }); },
  selectDate: function (t, git) { geriGonder('gun', function () { if (!takvim.some(function (x) { return ayni(x, t); })) takvim.push(t.slice()); if (git) odak = [t[0], t[1], 1]; }); },
  unselectDates: function (l) { geriGonder('birak', function () { takvim = takvim.filter(function (x) { return !l.some(function (y) { return ayni(x, y); }); }); }); } };
function izgara(id) { var m = { get_dataItems: function () { var t = document.getElementById(id); return t ? Array.prototype.map.call(t.rows, function (r) { return { get_element: function () { return r; } }; }) : []; } };
  return { get_masterTableView: function () { return m; } }; }
K.rgSinifList = izgara('rgSinifList');
K.rgOgrenciListesiDevamsizlik = izgara('rgOgrenciListesiDevamsizlik');
K.wucPageAlert1_NotificationOk = { get_text: function () { return ok; } };
K.wucPageAlert1_NotificationError = { get_text: function () { return hata; } };
function gunMetni(t) { return t[0] + '-' + (t[1] < 10 ? '0' : '') + t[1] + '-' + (t[2] < 10 ? '0' : '') + t[2]; }
function anahtar() { return D.siniflar[sinif] + '|' + gunMetni(takvim[0]); }
function ciz() {
  var a = document.getElementById('alan'); a.textContent = '';
  a.appendChild(el('div', {}, 'Dönem: ' + donem + ' · Sekme: ' + sekme + ' · Ay: ' + odak[1] + '.' + odak[0]));
  var b = el('span', { id: 'lblSinif' }, sinif < 0 ? '' : D.siniflar[sinif] + (takvim.length === 1 ? ' (' + takvim[0][2] + '.' + takvim[0][1] + '.' + takvim[0][0] + ')' : ''));
  a.appendChild(b);
  var sg = el('table', { id: 'rgSinifList' });
  D.siniflar.forEach(function (s, i) { var r = sg.insertRow(); r.insertCell().textContent = i + 1; var c = r.insertCell(); c.textContent = 'Seç';
    c.addEventListener('click', function () { if (A.onay) confirm('Sınıf değiştirilsin mi?'); geriGonder('sinif', function () { sinif = i; secimler = {}; }); });
    r.insertCell().textContent = s; });
  a.appendChild(sg);
  if (A.kaydet !== 'yok') { var k = el('button', { id: 'wucPageHeader1_btnToolSave' }, 'Kaydet'); k.disabled = A.kaydet === 'kapali'; k.addEventListener('click', kaydet); a.appendChild(k); }
  var og = el('table', { id: 'rgOgrenciListesiDevamsizlik' });
  if (sinif >= 0 && takvim.length === 1) {
    var kayitli = D.kayitli[anahtar()] || {};
    (D.ogrenciler[D.siniflar[sinif]] || []).forEach(function (no, i) {
      var r = og.insertRow(); r.insertCell().textContent = ' ' + no + ' ';
      var id = 'rgOgrenciListesiDevamsizlik_ctl00_ctl' + i + '_cmbDevamsizlik';
      var deger = function () { return Object.prototype.hasOwnProperty.call(secimler, no) ? secimler[no] : (kayitli[no] !== undefined ? String(kayitli[no]) : ''); };
      r.insertCell().appendChild(el('div', { id: id }, deger()));
      K[id] = { get_value: deger,
        findItemByValue: function (v) { return ['1', '2', '3', '4', '7', '8', '9', '10', '11', '12', '13', '14', '15', '16'].indexOf(v) < 0 ? null
          : { select: function () { if ((A.tutmayan || []).indexOf(no) < 0) secimler[no] = v; ciz(); } }; } };
    });
  }
  a.appendChild(og);
  a.appendChild(el('div', { id: 'wucPageAlert1_NotificationOk' }, ok));
  a.appendChild(el('div', { id: 'wucPageAlert1_NotificationError' }, hata));
}
function kaydet() {
  if (sinif < 0 || takvim.length !== 1) return;
  mesgul = true;
  bas.forEach(function (f) { f(prm, {}); });
  var k = anahtar();
  var x = new XMLHttpRequest();
  x.open('POST', '/Devamsizlik.aspx/kaydet');
  x.onload = function () {
    var c = JSON.parse(x.responseText);
    if (c.hata) { hata = c.hata; ok = ''; } else { ok = c.ok; D.kayitli[k] = c.kayitli; secimler = {}; }
    mesgul = false;
    son.forEach(function (f) { f(prm, { get_error: function () { return null; }, set_errorHandled: function () {} }); });
    ciz();
  };
  x.send(JSON.stringify({ anahtar: k, degerler: secimler }));
}
ciz();
if (A.donuyor) setTimeout(function () { for (;;) {} }, 50);
})();
</script></body></html>)HTML";

// Builds the page from the template and the server's present state. What is chosen on the screen
// (term, tab, class, dates, unsaved codes) lives in the script and starts afresh with each load,
// while saved codes come back through "kayitli".
Yanit sayfaYaniti(SahteSunucu &s, bool ekran)
{
    Json &v = sayfaVerisi(s);
    // The day comes from the server and not from the browser's clock, so a test that fixes the
    // date also fixes the month the calendar opens on, unless the "ay" setting names one.
    const QDate bugun = QDate::fromString(sahte::bugun(s), Qt::ISODate);
    // The script reads this object as D. Dates are [year, month, day] with January as 1, which
    // QDate gives directly; gunMetni pads them, so [2025, 3, 7] for class "10 - a" looks up the
    // saved codes under "10 - a|2025-03-07". The student table is filled only with a class chosen
    // and exactly one date in the calendar; selectDate adds to the dates already chosen, so
    // earlier ones must be unselected first.
    Json durum{{"ekran", ekran}, {"ayar", v["ayar"]}, {"siniflar", v["siniflar"]}, {"ogrenciler", v["ogrenciler"]},
               {"kayitli", v["kayitli"]}, {"bugun", Json::array({bugun.year(), bugun.month(), bugun.day()})}};
    // Inside a script element: "<" written as an escape, so no text closes it.
    std::string json = durum.dump();
    std::string guvenli;
    // In JSON a "<" can stand only inside a string, where the escape is valid and reads back as
    // the same character. The text stays correct whatever class names or messages a test puts in.
    for (const char c : json)
        guvenli += c == '<' ? std::string("\\u003c") : std::string(1, c);
    // The escaping is finished before the template comes in, so the page's own tags keep their
    // "<".
    std::string html = sayfa;
    // 9 is the length of the placeholder, and only its first occurrence is replaced. The template
    // must keep it under this exact name: if find fails, replace throws std::out_of_range.
    html.replace(html.find("__DURUM__"), 9, guvenli);
    Yanit y;
    // The page goes out as raw bytes with its own content type instead of as a JSON answer; the
    // charset matches the UTF-8 text of the template.
    y.ham = QByteArray::fromStdString(html);
    y.icerikTuru = "text/html; charset=utf-8";
    return y;
}

} // namespace

SAHTE_UCLAR(emesem_sayfasi)
{
    // With "ekran" false the script stops after the menu, so $find knows the side menu but none of
    // the attendance controls. The opening alert and the leave-page question come before that
    // point and work on both pages.
    s.ekle(QStringLiteral("GET"), QStringLiteral("/"),
           [](const SahteSunucu::Istek &, SahteSunucu &s) { return sayfaYaniti(s, false); });
    // Here the script runs on and registers the attendance controls, then draws the screen for the
    // first time.
    s.ekle(QStringLiteral("GET"), QStringLiteral("/Devamsizlik.aspx"),
           [](const SahteSunucu::Istek &, SahteSunucu &s) { return sayfaYaniti(s, true); });
    // Target of the script's save button. The script sends nothing unless a class and exactly one
    // date are chosen, and it sends only the codes changed since the last load, class change or
    // successful save. The save does not use geriGonder, so "hata" and "gecikme" have no effect on
    // it; it ends when this answer arrives.
    s.ekle(QStringLiteral("POST"), QStringLiteral("/Devamsizlik.aspx/kaydet"), [](const SahteSunucu::Istek &istek, SahteSunucu &s) {
        Json &v = sayfaVerisi(s);
        const QString hata = metin(v["ayar"], "kayitHatasi");
        // Answered before anything is stored. The script shows the text in the error notification
        // and keeps the chosen codes pending. Its end handlers still see no error from get_error,
        // so a caller learns of the failure from the notification alone.
        if (!hata.isEmpty())
            return Yanit::json(Json{{"hata", str(hata)}});
        const std::string anahtar = istek.json.value("anahtar", std::string());
        // A reference into the stored data: a first save for this class and day creates the entry,
        // and the codes below are written straight into it.
        Json &kayit = v["kayitli"][anahtar];
        if (!kayit.is_object())
            kayit = Json::object();
        if (istek.json.contains("degerler") && istek.json["degerler"].is_object()) {
            // Codes are merged into the record: with {"301": 1} stored, a request with {"302":
            // "4"} leaves {"301": 1, "302": 4}. They arrive as strings, the form the list's items
            // use, and are stored as integers; the script turns them back into text for display.
            for (const auto &[no, kod] : istek.json["degerler"].items()) {
                if (kod.is_string())
                    kayit[no] = QString::fromStdString(kod.get<std::string>()).toInt();
            }
        }
        // The whole merged record goes back, because the script replaces its own copy with it and
        // drops the pending choices. With only the changed codes, the other students would look
        // empty until the next load.
        return Yanit::json(Json{{"ok", "Kayıt işlemi başarıyla tamamlandı."}, {"kayitli", kayit}});
    });
}
