#!/usr/bin/python3
"""The built program as a screen reader finds it on the desktop's accessibility bus.

Runs Meridane on an X display of its own (Xvfb) with a private session bus and the
accessibility bus (at-spi2-core), and reads its tree through pyatspi, as Orca would: on every
page every control that takes the focus has a name, the calendar's days are a table named by
their dates under the day names with today selected, and the small display's clocks are named
by their zones. Run under dbus-run-session; everything it starts ends with it.
Exit code 77: a tool is missing and the test is skipped.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
try:
    import gi
    gi.require_version('Atspi', '2.0')
    gi.require_version('Gio', '2.0')
    from gi.repository import Gio, GLib
except (ImportError, ValueError):
    print('pyatspi is needed (package python3-pyatspi)')
    sys.exit(SKIP)
pyatspi = None  # imported once the test's own accessibility bus owns its name (see main)

LAUNCHER = '/usr/libexec/at-spi-bus-launcher'
MONTHS = ('January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
          'September', 'October', 'November', 'December')
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAIL:', what)


def wait_for(find, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes under the reader while windows come and go
            found = None
        if found:
            return found
        time.sleep(0.2)
    return None


def walk(acc, depth=0):
    """The objects a reader meets: what is showing, combo boxes' lists and tables' cells
    left out below the box or table itself (the table is read through its own interface)."""
    yield acc
    if depth > 0 and not acc.getState().contains(pyatspi.STATE_SHOWING):
        return
    if depth > 0 and acc.getRole() in (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE):
        return
    for i in range(acc.childCount):
        child = acc[i]
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, name=None):
    for acc in walk(root):
        if acc.getRole() == role and (name is None or acc.name == name):
            return acc
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def bus_has_owner(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus',
                          'org.freedesktop.DBus', 'NameHasOwner',
                          GLib.Variant('(s)', (name,)), None,
                          Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def press(acc):
    acc.queryAction().doAction(0)
    time.sleep(0.5)


def unnamed_focusable(root):
    missing = []
    for acc in walk(root):
        state = acc.getState()
        if (state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_FOCUSABLE)
                and not acc.name.strip()):
            parent = acc.parent
            missing.append('%s in %s "%s"' % (acc.getRoleName(), parent.getRoleName(),
                                              parent.name))
    return missing


def check_pages(window):
    pages = find(window, pyatspi.ROLE_PAGE_TAB, 'Calendar').parent
    check(pages.parent.name == 'Pages', 'the pages are named')
    for i in range(pages.childCount):
        tab = pages[i]
        if tab.getRole() != pyatspi.ROLE_PAGE_TAB:
            continue
        press(tab)
        views = [None]
        if tab.name == 'Astronomical':
            own = find(window, pyatspi.ROLE_PAGE_TAB, 'Solar').parent
            views = [own[j] for j in range(own.childCount)
                     if own[j].getRole() == pyatspi.ROLE_PAGE_TAB]
        for view in views:
            if view is not None:
                press(view)
            where = tab.name + (' / ' + view.name if view is not None else '')
            missing = unnamed_focusable(window)
            check(not missing, '%s: controls without a name: %s' % (where, ', '.join(missing)))


def check_zone_lists(window):
    """A reader names a combo box by its value and says what it is for from the label it is
    labelled by: each zone list's label says which clock it sets, labelled or not."""
    press(find(window, pyatspi.ROLE_PAGE_TAB, 'International Time'))
    lists = [acc for acc in walk(window) if acc.getRole() == pyatspi.ROLE_COMBO_BOX
             and acc.description == 'Select an area to display its local time']
    check(len(lists) == 6, 'six zone lists: %d' % len(lists))
    for number, zone_list in enumerate(lists, 1):
        labels = [relation.getTarget(i).name for relation in zone_list.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        check(labels == ['Zone for clock %d' % number],
              'zone list %d (%s) is labelled by %s' % (number, zone_list.name, labels))


def check_calendar(window):
    press(find(window, pyatspi.ROLE_PAGE_TAB, 'Calendar'))
    calendar = find(window, pyatspi.ROLE_TABLE, 'Calendar')
    check(calendar is not None, 'the calendar is a table')
    if calendar is None:
        return
    table = calendar.queryTable()
    check(table.nColumns == 7 and 4 <= table.nRows <= 6,
          'a week per row: %d x %d' % (table.nRows, table.nColumns))
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    check(headers == ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday',
                      'Saturday'], 'day names head the columns: %s' % headers)
    days = [table.getAccessibleAt(r, c).name for r in range(table.nRows)
            for c in range(table.nColumns)]
    named = [day for day in days if day]
    check(len(named) >= 28 and all(day.split(',')[0] in headers for day in named),
          'every day is named with its date: %s' % named[:3])
    selected = [cell for cell in (calendar[i] for i in range(calendar.childCount))
                if cell.getState().contains(pyatspi.STATE_SELECTED)]
    check(len(selected) == 1 and selected[0].getState().contains(pyatspi.STATE_FOCUSABLE)
          and selected[0].name == calendar.description,
          'today is the one selected, focusable cell')
    headers_named = [acc.name for acc in walk(window) if acc.getRole() == pyatspi.ROLE_LABEL
                     and acc.name.split(' ')[0] in MONTHS]
    check(any(len(name.split(' ')) == 2 and name.split(' ')[1].isdigit()
              for name in headers_named), 'the month header has its year: %s' % headers_named)
    print('calendar:', calendar.description, '|', table.nRows, 'weeks |', headers_named)


def check_small_display(app):
    window = app[0]
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, 'Small'))
    small = wait_for(lambda: next((app[i] for i in range(app.childCount)
                                   if app[i].getState().contains(pyatspi.STATE_SHOWING)
                                   and find(app[i], pyatspi.ROLE_TEXT) is not None
                                   and app[i] is not window), None), 10)
    check(small is not None, 'the small display shows')
    if small is None:
        return
    clocks = [acc.name for acc in walk(small) if acc.getRole() == pyatspi.ROLE_TEXT]
    check(len(clocks) == 6 and all(name and not name.startswith('CT') for name in clocks),
          'the small display\'s clocks are named by their zones: %s' % clocks)


def main():
    binary = os.environ.get('MERIDANE_BINARY')
    source = os.environ.get('MERIDANE_SOURCE_DIR')
    if not binary or not source:
        print('MERIDANE_BINARY and MERIDANE_SOURCE_DIR must be set')
        return 1
    xvfb = shutil.which('Xvfb')
    if not xvfb or not os.path.exists(LAUNCHER) or not os.environ.get('DBUS_SESSION_BUS_ADDRESS'):
        print('Xvfb, at-spi2-core and a session bus (dbus-run-session) are needed')
        return SKIP
    children = []
    with tempfile.TemporaryDirectory() as scratch:
        try:
            read, write = os.pipe()
            children.append(subprocess.Popen([xvfb, '-displayfd', str(write), '-nolisten', 'tcp',
                                              '-screen', '0', '1024x768x24'],
                                             pass_fds=(write,), stderr=subprocess.DEVNULL))
            os.close(write)
            with os.fdopen(read) as numbers:
                display = ':' + numbers.readline().strip()
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM='xcb',
                       XDG_CONFIG_HOME=os.path.join(scratch, 'config'),
                       XDG_RUNTIME_DIR=scratch, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
            env.pop('WAYLAND_DISPLAY', None)
            children.append(subprocess.Popen([LAUNCHER, '--launch-immediately'], env=env,
                                             stderr=subprocess.DEVNULL))
            # The reader asks the session bus for the accessibility bus as soon as it is
            # loaded. Asked before our launcher holds the name, the session bus starts a
            # second launcher; the two race, and the reader may be left talking to the one
            # that loses. So the reader is loaded only once the name has its owner.
            if not wait_for(lambda: bus_has_owner('org.a11y.Bus'), 30):
                print('FAIL: the accessibility bus did not start')
                return 1
            global pyatspi
            import pyatspi as reader
            pyatspi = reader
            command = [binary]
            if os.geteuid() == 0:  # the program never gets the right to set the clock
                command = ['/usr/sbin/capsh', '--drop=cap_sys_time', '--', '-c',
                           'exec "$0"', binary]
            program = subprocess.Popen(command, env=env, cwd=os.path.join(source, 'data'),
                                       stderr=subprocess.DEVNULL)
            children.append(program)
            app = wait_for(lambda: application(program.pid), 60)
            if app is None:
                print('FAIL: the program did not appear on the accessibility bus')
                return 1
            window = wait_for(lambda: find(app[0], pyatspi.ROLE_PAGE_TAB, 'Calendar') and app[0])
            check(window is not None, 'the main window shows its pages')
            if window is not None:
                check_pages(window)
                check_zone_lists(window)
                check_calendar(window)
                check_small_display(app)
        finally:
            for child in reversed(children):
                child.terminate()
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    child.kill()
    print('%d failed' % len(failures) if failures else 'all passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
