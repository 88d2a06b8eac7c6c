# A one-node Slurm cluster in the folder $WORK, as root, for the tests: munged with a key made
# there, slurmctld and slurmd with a slurm.conf there (free ports, no accounting, no cgroups),
# every state, spool, log and PID file there too. Run inside a PID namespace of its own, so
# that a job's slurmstepd, which outlives the controller, ends with the test. Sourced; the
# clients find the cluster through SLURM_CONF.

cluster=$WORK/cluster
# The daemons' process ids, for the stop.
cluster_pids=()
cluster_port=''

# Two TCP ports free on the loopback now, for the controller and the node.
free_ports() {
  python3 -c 'import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])'
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false after SECONDS.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
node_idle() { [ "$(sinfo -h -o %T 2>/dev/null)" = idle ]; }

# Starts the cluster; returns once its one node takes jobs, or fails saying why.
start_cluster() {
  local node ports
  # munged wants every folder above its socket searchable, and a socket path of at most
  # 107 bytes.
  chmod 0711 "$WORK"
  mkdir -p "$cluster/munge" "$cluster/key" "$cluster/state" "$cluster/spool"
  chmod 0755 "$cluster/munge"
  chmod 0700 "$cluster/key"
  if [ ${#cluster} -gt 80 ]; then
    echo "the cluster's folder $cluster is too deep for munged's socket" >&2
    return 1
  fi
  head -c 1024 /dev/urandom >"$cluster/key/munge.key"
  chmod 0600 "$cluster/key/munge.key"
  munged -F --key-file="$cluster/key/munge.key" --socket="$cluster/munge/socket" \
    --origin=127.0.0.1 --pid-file="$cluster/munge/pid" --log-file="$cluster/munged.log" \
    --seed-file="$cluster/key/seed" >"$cluster/munged.out" 2>&1 &
  cluster_pids+=($!)

  node=$(hostname -s)
  read -r -a ports < <(free_ports)
  cat >"$cluster/slurm.conf" <<CONF
ClusterName=test
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=${ports[0]}
SlurmdPort=${ports[1]}
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$cluster/munge/socket
CredType=cred/munge
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/slurmctld.log
SlurmdLogFile=$cluster/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerParameters=batch_sched_delay=0
ReturnToService=2
$(slurmd -C | head -n 1) NodeAddr=127.0.0.1 State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
  export SLURM_CONF=$cluster/slurm.conf
  cluster_port=${ports[0]}

  if ! wait_until 10 test -S "$cluster/munge/socket"; then
    echo "munged did not start:" >&2
    cat "$cluster/munged.out" >&2
    return 1
  fi
  slurmctld -D -f "$SLURM_CONF" >"$cluster/slurmctld.out" 2>&1 &
  cluster_pids+=($!)
  slurmd -D -N "$node" -f "$SLURM_CONF" >"$cluster/slurmd.out" 2>&1 &
  cluster_pids+=($!)
  # A client against a port not yet open waits some 9 s before it tries again.
  if ! wait_until 10 port_open "$cluster_port" || ! wait_until 10 node_idle; then
    echo "the cluster did not come up; its logs:" >&2
    tail -n 20 "$cluster"/slurmctld.log "$cluster"/slurmd.log >&2
    return 1
  fi
}

# The names of the daemons and job steps running in this PID namespace.
cluster_processes() {
  local comm name
  for comm in /proc/[0-9]*/comm; do
    read -r name <"$comm" 2>/dev/null || continue
    case $name in munged | slurmctld | slurmd | slurmstepd) echo "$name" ;; esac
  done
}
no_jobs() {
  [ -z "$(squeue -h -o %A 2>/dev/null)" ] && ! cluster_processes | grep -qx slurmstepd
}
ended() {
  local pid
  for pid; do ! kill -0 "$pid" 2>/dev/null || return 1; done
}

# Cancels every job and waits for their steps to end, then stops the daemons and waits for
# them: the controller and the node by the controller, munged by its signal.
stop_cluster() {
  [ ${#cluster_pids[@]} -gt 0 ] || return 0
  local munged=${cluster_pids[0]} slurm=("${cluster_pids[@]:1}")
  if [ ${#slurm[@]} -gt 0 ] && port_open "$cluster_port"; then
    scancel --quiet --user=root 2>/dev/null
    wait_until 10 no_jobs
    scontrol shutdown >/dev/null 2>&1
  fi
  wait_until 10 ended "${slurm[@]}" || kill "${slurm[@]}" 2>/dev/null
  kill "$munged" 2>/dev/null
  wait "${cluster_pids[@]}" 2>/dev/null
  cluster_pids=()
}
