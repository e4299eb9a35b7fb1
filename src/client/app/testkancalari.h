// Environment hooks for scripted runs (tests, screenshots); nothing happens
// unless the variables are set:
//
//   KORVEL_MESAJ_CEVAP=varsayilan   every message dialog answers at once with
//                                   its default button ("evet", "hayir",
//                                   "tamam", "vazgec" answer with that button
//                                   when the dialog has it); each message is
//                                   written to stderr as "MESAJ <type>: <text>".
//                                   The web request form is closed as soon
//                                   as it shows, after writing
//                                   "FORM <caption>: <address>" to stderr.
//   KORVEL_GIRIS=AD:SIFRE           the login dialog is filled and "Giriş"
//                                   pressed as soon as it shows; "-" presses
//                                   "Vazgeç" instead.
//   KORVEL_CIKIS_MS=N               N ms after the main window shows, the
//                                   menu item "Çıkış" is chosen.
//   KORVEL_CARI=A,B,…               one step per showing of the customer
//                                   selection: a dealer code lists all
//                                   dealers and chooses that one, "+" the
//                                   first one listed, "-" presses "Vazgeç",
//                                   "*" lists all dealers and leaves the
//                                   dialog open. While steps
//                                   remain, "Başka Cari Seç" is pressed once
//                                   the main window shows.
#pragma once

void OrtamKancalariniKur();
