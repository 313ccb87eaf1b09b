#!/usr/bin/python3
"""Stands in for a desktop panel's global menu: owns the registrar's name on
the session bus, as a panel with a global-menu applet does, and takes the
windows that programs offer it. Prints "ready" once it owns the name, then
one line for each window registered: "registered WINDOW-ID"."""
import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "com.canonical.AppMenu.Registrar"


class Registrar(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/com/canonical/AppMenu/Registrar")
        self.menus = {}

    @dbus.service.method(NAME, in_signature="uo", sender_keyword="sender")
    def RegisterWindow(self, window, path, sender=None):
        self.menus[window] = (sender, path)
        print("registered", window, flush=True)

    @dbus.service.method(NAME, in_signature="u")
    def UnregisterWindow(self, window):
        self.menus.pop(window, None)

    @dbus.service.method(NAME, in_signature="u", out_signature="so")
    def GetMenuForWindow(self, window):
        return self.menus.get(window, ("", "/"))


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
registrar = Registrar(bus)
name = dbus.service.BusName(NAME, bus, do_not_queue=True)
print("ready", flush=True)
GLib.MainLoop().run()
