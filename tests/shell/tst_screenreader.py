#!/usr/bin/python3
"""The built program as a screen reader finds it on the desktop's accessibility bus.

Runs Meridane on an X display of its own (Xvfb) with a session bus and an accessibility bus
(at-spi2-core) of its own, and reads its tree through pyatspi, as Orca would: on every page
every control that takes the focus has a name, the zone clocks say which clock they are, the
server list is named for what it is, the calendar's days are a table named by their dates under
the day names with today selected, and the small display's clocks are named by their zones.

Nothing of the desktop it runs on reaches in: the display, both buses and the runtime folder
are the test's own, and the variables that would point a reader or the program elsewhere are
set to them or removed, so another session on the machine (with its own accessibility bus) or
another copy of this test changes nothing. Everything it starts ends with it.
Exit code 77: a tool is missing and the test is skipped.
"""
import os
import shutil
import signal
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
# Where the search for a free display number starts; a machine that shares out display
# numbers can give the test a range of its own.
FIRST_DISPLAY = int(os.environ.get('MERIDANE_TEST_FIRST_DISPLAY', '90'))
# The variables by which a program or a reader finds a display, a bus or a desktop: none of
# the caller's may reach the program or the reader.
FOREIGN = ('DISPLAY', 'WAYLAND_DISPLAY', 'XAUTHORITY', 'DBUS_SESSION_BUS_ADDRESS',
           'AT_SPI_BUS_ADDRESS', 'XDG_RUNTIME_DIR', 'XDG_SESSION_ID', 'XDG_SESSION_TYPE',
           'XDG_CURRENT_DESKTOP', 'DESKTOP_SESSION', 'SESSION_MANAGER', 'NO_AT_BRIDGE',
           'QT_ACCESSIBILITY', 'QT_QPA_PLATFORMTHEME', 'GTK_MODULES', 'QT_SCALE_FACTOR')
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


def connect(address):
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def accessibility_bus(session):
    """The address of the accessibility bus that the launcher on `session` runs, once it
    runs: asked of the launcher itself, never of a display or the environment."""
    reply = session.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress',
                              None, GLib.VariantType('(s)'),
                              Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
    address = reply.unpack()[0]
    connect(address).close_sync(None)  # it answers, not only exists
    return address


def start_xvfb():
    """An X server on the first free display number from FIRST_DISPLAY on: one that is taken
    (its lock held by another server) makes Xvfb end at once, and the next is tried."""
    for number in range(FIRST_DISPLAY, FIRST_DISPLAY + 100):
        read, write = os.pipe()
        server = subprocess.Popen([shutil.which('Xvfb'), ':%d' % number, '-displayfd',
                                   str(write), '-nolisten', 'tcp',
                                   '-screen', '0', '1024x768x24'],
                                  pass_fds=(write,), stderr=subprocess.DEVNULL,
                                  start_new_session=True)
        os.close(write)
        with os.fdopen(read) as ready:
            shown = ready.readline().strip()  # written once the server takes clients
        if shown == str(number):
            return server, ':%d' % number
        server.wait()
    return None, None


def start_session_bus(scratch):
    """A session bus of the test's own, listening in the scratch folder."""
    read, write = os.pipe()
    bus = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--nosyslog',
                            '--address=unix:dir=' + scratch, '--print-address=%d' % write],
                           pass_fds=(write,), stderr=subprocess.DEVNULL,
                           start_new_session=True)
    os.close(write)
    with os.fdopen(read) as printed:
        address = printed.readline().strip()
    return bus, address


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


def check_zone_clocks(window):
    """Each zone clock says which clock it is (its label or its zone) before its time."""
    press(find(window, pyatspi.ROLE_PAGE_TAB, 'International Time'))
    lists = [acc.name for acc in walk(window) if acc.getRole() == pyatspi.ROLE_COMBO_BOX
             and acc.description == 'Select an area to display its local time']
    clocks = [acc for acc in walk(window) if acc.getRole() == pyatspi.ROLE_LABEL
              and acc.description.startswith('Time in selected area')]
    check(len(clocks) == 6, 'six zone clocks: %d' % len(clocks))
    for zone, clock in zip(lists, clocks):
        name, _, time_shown = clock.name.rpartition(': ')
        check(name == zone and any(c.isdigit() for c in time_shown),
              'the clock of %s is named "%s"' % (zone, clock.name))
    print('zone clocks:', [clock.name for clock in clocks[:2]])


def check_server_list(window):
    """The server list is named for what it is; the server chosen is what it holds."""
    press(find(window, pyatspi.ROLE_PAGE_TAB, 'Network Time'))
    boxes = [acc for acc in walk(window) if acc.getRole() == pyatspi.ROLE_COMBO_BOX
             and acc.getState().contains(pyatspi.STATE_SHOWING)]
    names = [box.name for box in boxes]
    check(names == ['Time server'], 'the server list is named for what it is: %s' % names)
    if names != ['Time server']:
        return
    text = boxes[0].queryText()
    chosen = text.getText(0, text.characterCount)
    listed = boxes[0][0] if boxes[0].childCount else None
    items = [listed[i].name for i in range(listed.childCount)] if listed is not None else []
    check('.' in chosen and chosen in items,
          'the box shows the chosen server as its text, one of its list: %s' % chosen)
    print('server list:', names[0], chosen)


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


def stop(child):
    """Ends a child with everything it started (its own process group)."""
    try:
        os.killpg(child.pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        child.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        child.wait()


def main():
    binary = os.environ.get('MERIDANE_BINARY')
    source = os.environ.get('MERIDANE_SOURCE_DIR')
    if not binary or not source:
        print('MERIDANE_BINARY and MERIDANE_SOURCE_DIR must be set')
        return 1
    if not shutil.which('Xvfb') or not shutil.which('dbus-daemon') or not os.path.exists(LAUNCHER):
        print('Xvfb, dbus-daemon and at-spi2-core are needed')
        return SKIP
    children = []
    with tempfile.TemporaryDirectory() as scratch:
        try:
            server, display = start_xvfb()
            if server is None:
                print('FAIL: no free display for Xvfb')
                return 1
            children.append(server)
            runtime = os.path.join(scratch, 'runtime')
            os.mkdir(runtime, 0o700)
            bus, session_address = start_session_bus(runtime)
            children.append(bus)
            if not session_address:
                print('FAIL: the session bus did not start')
                return 1
            env = {key: value for key, value in os.environ.items() if key not in FOREIGN}
            env.update(DISPLAY=display, QT_QPA_PLATFORM='xcb',
                       DBUS_SESSION_BUS_ADDRESS=session_address, XDG_RUNTIME_DIR=runtime,
                       XDG_CONFIG_HOME=os.path.join(scratch, 'config'),
                       XDG_CACHE_HOME=os.path.join(scratch, 'cache'),
                       XDG_DATA_HOME=os.path.join(scratch, 'data'),
                       GSETTINGS_BACKEND='memory', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
            children.append(subprocess.Popen([LAUNCHER, '--launch-immediately'], env=env,
                                             stderr=subprocess.DEVNULL,
                                             start_new_session=True))
            # The launcher's own bus, by the address the launcher gives: the reader, pointed at
            # it, never looks for one (on a display, on a session bus) and finds another
            # desktop's.
            session = connect(session_address)
            a11y_address = wait_for(lambda: accessibility_bus(session), 30)
            if not a11y_address:
                print('FAIL: the accessibility bus did not start')
                return 1
            # The program finds it through the session bus and the display, both the test's
            # own (Qt given the address itself never registers with the bus's registry); the
            # reader is given the address.
            for key in FOREIGN:
                os.environ.pop(key, None)
            os.environ.update({key: env[key] for key in (
                'DISPLAY', 'DBUS_SESSION_BUS_ADDRESS', 'XDG_RUNTIME_DIR', 'GSETTINGS_BACKEND')})
            os.environ['AT_SPI_BUS_ADDRESS'] = a11y_address
            global pyatspi
            import pyatspi as reader
            pyatspi = reader
            command = [binary]
            if os.geteuid() == 0:  # the program never gets the right to set the clock
                command = ['/usr/sbin/capsh', '--drop=cap_sys_time', '--', '-c',
                           'exec "$0"', binary]
            program = subprocess.Popen(command, env=env, cwd=os.path.join(source, 'data'),
                                       stderr=subprocess.DEVNULL, start_new_session=True)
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
                check_zone_clocks(window)
                check_server_list(window)
                check_calendar(window)
                check_small_display(app)
        finally:
            for child in reversed(children):
                stop(child)
    print('%d failed' % len(failures) if failures else 'all passed')
    return 1 if failures else 0


def ended(signum, frame):
    """A test run that is stopped (a time limit, Ctrl+C) still ends what it started."""
    raise SystemExit(128 + signum)


if __name__ == '__main__':
    signal.signal(signal.SIGTERM, ended)
    signal.signal(signal.SIGHUP, ended)
    sys.exit(main())
